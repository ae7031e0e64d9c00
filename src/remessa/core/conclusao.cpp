#include "remessa/core/conclusao.h"

#include "sessao/contas.h"
#include "base/erro.h"
#include "base/gravacao.h"
#include "remessa/core/arquivo_existente.h"
#include "remessa/core/arquivo_titulos.h"
#include "remessa/core/contadores_da_conta.h"
#include "remessa/core/escritor_remessa.h"
#include "remessa/core/pastas.h"

#include <QSet>
#include <algorithm>

namespace Remessa {
namespace {

bool principal(const Registro &r)
{
    return r.numero(Transacao::NRCONTDEV) == 1;
}

// The field as the file carries it: titles equal in the file are repeated.
QByteArrayView noArquivo(const Registro &r, int campo)
{
    return r.linha().sliced(r.layout().inicio(campo), r.layout().campos[campo].largura);
}

// What a failed conclusion puts back.
struct Antes {
    QList<Registro> cabecalho, titulos, rodape;
    Sessao sessao;

    void restaurar(TabelasRemessa &tabelas, Sessao &s) const
    {
        tabelas.cabecalho.substituir(cabecalho);
        tabelas.titulos.substituir(titulos);
        tabelas.rodape.substituir(rodape);
        s = sessao;
    }
};

// Whatever leaves the conclusion unconfirmed, a failure or a login that no
// longer reaches its row, undoes the transaction and releases the row.
struct DesfazAoSair {
    BancoDeDados &banco;
    ~DesfazAoSair() { banco.desfazer(); }
};

struct ArquivoGravado {
    std::optional<ContadoresDaConta> travados; // none when the login reaches no row
    QString nome;
};

// Locks the counters, builds the file with them and saves it whole.
ArquivoGravado gravarArquivo(TabelasRemessa &tabelas, const Requerimento &requerimento, bool comSolidario,
                             Sessao &sessao, const QString &pastaDoDia, BancoDeDados &contas)
{
    std::optional<ContadoresDaConta> travados = TravarContadores(contas);
    if (travados) {
        sessao.seqarq = travados->secArq;
        sessao.seqnum = travados->sequencial;
    }
    // A file already under the name may be waiting for its delivery: it is
    // never replaced, and one made from these counters can be registered.
    const QString nome = NomeArquivoRemessa(sessao.Codigoprinc, sessao.Dataser, sessao.seqarq);
    const std::optional<qint64> sequencial =
        travados ? std::optional<qint64>(travados->sequencial) : std::nullopt;
    RecusarNomeOcupado(pastaDoDia, nome, sessao, sequencial);
    GerarListagensParaArquivo(requerimento, comSolidario, sessao, tabelas);
    if (tabelas.titulos.quantidade() == 0)
        throw Erro(QStringLiteral("Não há títulos lançados para gerar o arquivo."));
    // Joined in memory: nothing else reads the parts, and work files in the
    // program folder would be shared by every program running from it.
    if (!GravarArquivoNovo(pastaDoDia + nome, GerarArquivoRemessa(tabelas)))
        throw ArquivoNoLugar(pastaDoDia, nome, sessao, sequencial);
    return {travados, nome};
}

} // namespace

QString SalvarInstantaneo(const TabelaRegistros &titulos, const Sessao &sessao, const QString &pastaPrograma,
                          const QDateTime &agora)
{
    const QString pasta = PastaArqint(PastaDoDia(pastaPrograma, sessao.aprescod, sessao.Dataser));
    CriarPasta(pasta);
    return SalvarTitulosEmArquivoNovo(titulos, pasta, agora);
}

std::optional<QString> TitulosRepetidos(const TabelaRegistros &titulos)
{
    using namespace Transacao;
    QSet<QByteArray> vistos;
    for (const Registro &r : titulos.registros()) {
        if (!principal(r))
            continue;
        const QByteArray chave = noArquivo(r, NOSSONRO).toByteArray() + noArquivo(r, NROTITUL).toByteArray()
                                 + noArquivo(r, ESPECTIT).toByteArray();
        if (vistos.contains(chave)) {
            return QStringLiteral("Há títulos repetidos no arquivo.") + u'\n'
                   + QStringLiteral("Verifique a listagem de títulos exclua os repetidos e conclua o arquivo "
                                    "novamente.");
        }
        vistos.insert(chave);
    }
    return std::nullopt;
}

ResultadoDaConclusao ConcluirArquivo(TabelasRemessa &tabelas, const Requerimento &requerimento, bool comSolidario,
                                     Sessao &sessao, const QString &pastaPrograma, BancoDeDados &contas,
                                     const GravarListagem &gravarListagem)
{
    const QString pastaDoDia = PastaDoDia(pastaPrograma, sessao.aprescod, sessao.Dataser);
    CriarPasta(pastaDoDia);

    const Antes antes{tabelas.cabecalho.registros(), tabelas.titulos.registros(), tabelas.rodape.registros(), sessao};
    contas.iniciarTransacao();
    const DesfazAoSair desfazer{contas};
    ArquivoGravado gravado;
    try {
        gravado = gravarArquivo(tabelas, requerimento, comSolidario, sessao, pastaDoDia, contas);
    } catch (...) {
        antes.restaurar(tabelas, sessao);
        throw;
    }
    const std::optional<ContadoresDaConta> &travados = gravado.travados;

    ResultadoDaConclusao resultado;
    resultado.pastaDoDia = pastaDoDia.chopped(1);
    resultado.nomeDoArquivo = gravado.nome;
    resultado.titulos = int(std::count_if(tabelas.titulos.registros().cbegin(), tabelas.titulos.registros().cend(),
                                          principal));
    // The file exists from here on and its digit is spent: the counters must
    // advance even when the listing fails.
    try {
        resultado.avisosDaListagem =
            gravarListagem(tabelas.titulos, pastaDoDia + resultado.nomeDoArquivo + QStringLiteral(".pdf"));
    } catch (const Erro &e) {
        resultado.falhaDaListagem = e.mensagem();
    }

    // The day's count so far: the locked row's, else the session's.
    const qint64 geradosAntes = travados ? travados->gerados : sessao.Gerados;
    const QDate diaDosGerados = travados ? travados->dtMov : sessao.Dataser;
    try {
        const auto [dia, hora] = DataDoServidor(contas);
        sessao.Dataser = dia;
        sessao.Horaser = hora;
        if (travados) {
            AvancarContadores(contas, resultado.titulos, dia);
            contas.confirmar();
            resultado.contadoresAvancados = true;
        } else {
            resultado.motivoSemContadores =
                QStringLiteral("A conta deste apresentante não foi encontrada no servidor; por isso o número do "
                               "arquivo do dia e o número da remessa não foram avançados.");
        }
    } catch (const Erro &e) {
        resultado.motivoSemContadores = e.mensagem();
    }
    sessao.Gerados = GeradosNoDia(geradosAntes, diaDosGerados, resultado.titulos, sessao.Dataser);
    return resultado;
}

ResultadoDaConclusao RegistrarArquivoPendente(const QString &nomeDoArquivo, Sessao &sessao,
                                              const QString &pastaPrograma, BancoDeDados &contas)
{
    const QString pastaDoDia = PastaDoDia(pastaPrograma, sessao.aprescod, sessao.Dataser);
    contas.iniciarTransacao();
    const DesfazAoSair desfazer{contas};
    const std::optional<ContadoresDaConta> travados = TravarContadores(contas);
    if (!travados) {
        throw Erro(QStringLiteral("A conta deste apresentante não foi encontrada no servidor; por isso o arquivo %1 "
                                  "não foi registrado.")
                       .arg(nomeDoArquivo));
    }
    // Only the file the next conclusion would write, made from the counters
    // as they stand: registering twice, or after another session moved them
    // on, finds another name or another number.
    const QString nome = NomeArquivoRemessa(sessao.Codigoprinc, sessao.Dataser, travados->secArq);
    const std::optional<ArquivoDoDia> arquivo = LerArquivoDoDia(pastaDoDia + nome);
    if (nome != nomeDoArquivo || !arquivo || !FeitoComOsContadores(*arquivo, sessao, travados->sequencial)) {
        throw Erro(QStringLiteral("O arquivo %1 não está mais à espera de registro: os contadores desta conta no "
                                  "servidor já passaram dele. Nada foi alterado.")
                       .arg(nomeDoArquivo));
    }

    const auto [dia, hora] = DataDoServidor(contas);
    const qint64 gerados = GeradosNoDia(travados->gerados, travados->dtMov, arquivo->titulos, dia);
    AvancarContadores(contas, arquivo->titulos, dia);
    contas.confirmar();

    sessao.Dataser = dia;
    sessao.Horaser = hora;
    sessao.Gerados = gerados;
    sessao.seqarq = ProximoDigitoDoArquivo(travados->secArq);
    sessao.seqnum = travados->sequencial + 1;
    ResultadoDaConclusao resultado;
    resultado.pastaDoDia = pastaDoDia.chopped(1);
    resultado.nomeDoArquivo = nome;
    resultado.titulos = arquivo->titulos;
    resultado.contadoresAvancados = true;
    return resultado;
}

QString MensagemDoArquivoRegistrado(const ResultadoDaConclusao &registro)
{
    return QStringLiteral("O arquivo %1, com %2, foi registrado como concluído, e o servidor passou ao próximo "
                          "arquivo do dia. Os títulos da lista continuam na lista: conclua o arquivo novamente para "
                          "gerar o próximo arquivo com eles.")
        .arg(registro.nomeDoArquivo,
             registro.titulos == 1 ? QStringLiteral("1 título") : QStringLiteral("%1 títulos").arg(registro.titulos));
}

} // namespace Remessa
