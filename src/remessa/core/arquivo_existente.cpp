/*
 * Works out why a conclusion may not use a file name that is already taken. RecusarNomeOcupado
 * looks at the name and, when something holds it, throws what ArquivoNoLugar builds. That reads
 * the occupant through LerArquivoDoDia and compares its header with the session and the remittance
 * number. The situations are tested in a fixed order: pending, all nine names taken, other. The
 * one found selects the message that the exception carries. The disk is read here but not written.
 */
#include "remessa/core/arquivo_existente.h"

#include "sessao/sessao.h"
#include "remessa/core/layout.h"
#include "remessa/core/pastas.h"
#include "remessa/core/totais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Remessa {
namespace {

// A record plus its CR LF.
constexpr qsizetype TamanhoDaLinha = TamanhoDoRegistro + 2;

// Accepts digits alone: a blank or a sign gives nullopt, so a damaged field is not mistaken for
// zero. "042" builds up as 0, 4, 42.
std::optional<qint64> numeroDoCampo(QByteArrayView linha, const Layout &layout, int campo)
{
    const QByteArrayView digitos = linha.sliced(layout.inicio(campo), layout.campos[campo].largura);
    qint64 valor = 0;
    for (char c : digitos) {
        if (c < '0' || c > '9')
            return std::nullopt;
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

QString quantosTitulos(int titulos)
{
    return titulos == 1 ? QStringLiteral("1 título") : QStringLiteral("%1 títulos").arg(titulos);
}

// `titulos` matters to the pending text alone; the other situations pass 0.
QString textoDaRecusa(ArquivoExistente::Situacao situacao, const QString &pasta, const QString &nome, int titulos)
{
    switch (situacao) {
    case ArquivoExistente::Pendente:
        return QStringLiteral("O arquivo %1, com %2, já está na pasta %3. Ele foi gravado por uma conclusão "
                              "anterior desta conta, mas o servidor não chegou a registrá-la: o dígito do arquivo "
                              "do dia e o número da remessa ainda são os desse arquivo. Para não substituí-lo, nada "
                              "foi gravado agora.\n\nDeseja registrar o arquivo %1 como concluído? Ele fica como "
                              "está, e o servidor passa ao próximo arquivo do dia. Os títulos da lista continuam "
                              "na lista, para o próximo arquivo.")
            .arg(nome, quantosTitulos(titulos), pasta);
    case ArquivoExistente::DecimoDoDia:
        return QStringLiteral("Os nove arquivos que um dia comporta (o último caractere do nome vai de 1 a 9) já "
                              "foram gerados na pasta %1. Um décimo arquivo teria o nome de um deles, %2, e o "
                              "substituiria; por isso nada foi gravado. Os títulos continuam na lista para o "
                              "arquivo do próximo dia.")
            .arg(pasta, nome);
    // Leaves the switch for the general refusal below it.
    case ArquivoExistente::Outro:
        break;
    }
    return QStringLiteral("Já existe na pasta %1 um arquivo de nome %2, que não foi gerado com os contadores atuais "
                          "desta conta no servidor. Para não substituí-lo, o arquivo não foi concluído e nada foi "
                          "alterado; os títulos continuam na lista. Verifique com o Tabelionato se o arquivo %2 já "
                          "foi entregue e informe o suporte do Vortelan antes de concluir novamente.")
        .arg(pasta, nome);
}

// One free digit is enough for false: with 1 to 8 taken and 9 free, the day still has room.
bool todosOsNomesDoDia(const QString &pastaDoDia, const Sessao &sessao)
{
    for (int digito = 1; digito <= 9; ++digito) {
        if (!QFileInfo::exists(pastaDoDia + NomeArquivoRemessa(sessao.Codigoprinc, sessao.Dataser, digito)))
            return false;
    }
    return true;
}

} // namespace

std::optional<ArquivoDoDia> LerArquivoDoDia(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!QFileInfo(caminho).isFile())
        return std::nullopt;
    // The size is tested before opening, so a file that cannot be a remittance is not read into
    // memory. The least is two lines, header and trailer; the most adds those two to the title
    // limit.
    const qint64 tamanho = arquivo.size();
    if (tamanho < 2 * TamanhoDaLinha || tamanho > TamanhoDaLinha * (MaximoDeTitulosNoArquivo + 2)
        || tamanho % TamanhoDaLinha != 0 || !arquivo.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray conteudo = arquivo.readAll();
    // A short read, from an error or a file that changed meanwhile, counts as unreadable.
    if (conteudo.size() != tamanho)
        return std::nullopt;

    const qsizetype linhas = conteudo.size() / TamanhoDaLinha;
    const Layout &transacao = LayoutTransacao();
    int titulos = 0;
    for (qsizetype i = 0; i < linhas; ++i) {
        const QByteArrayView linha = QByteArrayView(conteudo).sliced(i * TamanhoDaLinha, TamanhoDaLinha);
        // The position decides the record type expected: of four lines, the first must begin with
        // 0, the next two with 1 and the last with 9.
        const char tipo = i == 0 ? '0' : i == linhas - 1 ? '9' : '1';
        if (linha.front() != tipo || !linha.endsWith("\r\n"))
            return std::nullopt;
        // Counts titles, not records: a title with a second debtor has two records, and the one
        // whose NRCONTDEV is not 1 adds nothing.
        if (tipo == '1' && numeroDoCampo(linha, transacao, Transacao::NRCONTDEV) == 1)
            ++titulos;
    }

    const QByteArrayView cabecalho = QByteArrayView(conteudo).first(TamanhoDoRegistro);
    const Layout &layout = LayoutCabecalho();
    const std::optional<qint64> codigo = numeroDoCampo(cabecalho, layout, Cabecalho::NROCODPOR);
    const std::optional<qint64> numero = numeroDoCampo(cabecalho, layout, Cabecalho::NRSEQREM);
    const QDate dia = QDate::fromString(
        QString::fromLatin1(cabecalho.sliced(layout.inicio(Cabecalho::DTMOV), layout.campos[Cabecalho::DTMOV].largura)),
        QStringLiteral("ddMMyyyy"));
    // One unreadable header field rejects the whole file, since a partial match could not tell
    // whose counters made it.
    if (!codigo || !numero || !dia.isValid())
        return std::nullopt;
    return ArquivoDoDia{*codigo, dia, *numero, titulos};
}

// All three must agree: a file numbered 12 does not match a counter at 13, even with the same code
// and day.
bool FeitoComOsContadores(const ArquivoDoDia &arquivo, const Sessao &sessao, qint64 sequencial)
{
    return arquivo.codigo == CodigoDoPortador(sessao.Codigoprinc) && arquivo.dia == sessao.Dataser
           && arquivo.numeroDaRemessa == sequencial;
}

// Native separators go into the message only; pastaDoDia() returns the path as it was passed.
ArquivoExistente::ArquivoExistente(Situacao situacao, const QString &pastaDoDia, const QString &nomeDoArquivo,
                                   int titulos)
    : Erro(textoDaRecusa(situacao, QDir::toNativeSeparators(pastaDoDia), nomeDoArquivo, titulos)), situacao_(situacao),
      pastaDoDia_(pastaDoDia), nomeDoArquivo_(nomeDoArquivo), titulos_(titulos)
{
}

// Returns the exception instead of throwing it, so the conclusion can also throw it when its own
// write finds the name taken after the first check.
ArquivoExistente ArquivoNoLugar(const QString &pastaDoDia, const QString &nome, const Sessao &sessao,
                                std::optional<qint64> sequencial)
{
    // Drops the final "/" for the message and the exception; the lookups below still need it to
    // join folder and name.
    const QString pasta = pastaDoDia.chopped(1);
    // Tested before the nine names, so that a ninth file whose counters were not advanced is
    // offered for registration and not reported as a full day.
    if (sequencial) {
        const std::optional<ArquivoDoDia> arquivo = LerArquivoDoDia(pastaDoDia + nome);
        if (arquivo && FeitoComOsContadores(*arquivo, sessao, *sequencial))
            return ArquivoExistente(ArquivoExistente::Pendente, pasta, nome, arquivo->titulos);
    }
    if (todosOsNomesDoDia(pastaDoDia, sessao))
        return ArquivoExistente(ArquivoExistente::DecimoDoDia, pasta, nome, 0);
    return ArquivoExistente(ArquivoExistente::Outro, pasta, nome, 0);
}

void RecusarNomeOcupado(const QString &pastaDoDia, const QString &nome, const Sessao &sessao,
                        std::optional<qint64> sequencial)
{
    const QFileInfo ocupante(pastaDoDia + nome);
    // exists() follows links and is false for one whose target is gone, yet such a link still
    // holds the name.
    if (ocupante.exists() || ocupante.isSymLink())
        throw ArquivoNoLugar(pastaDoDia, nome, sessao, sequencial);
}

} // namespace Remessa
