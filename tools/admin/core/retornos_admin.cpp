/*
 * Moves return rows between CSV text and the `retorno` table. On the way in, a line is decoded,
 * cut into cells, and each cell is checked and normalized to its stored text in a Retorno;
 * encryption happens only when the row is bound for the INSERT. The whole file is parsed before
 * the transaction opens, so a mistake in the last line still leaves the table unchanged. On the
 * way out, rows are decrypted and quoted by the same rules the reader applies. Colunas() sets the
 * column order for both writing and listing.
 */
#include "admin/core/retornos_admin.h"

#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "base/configuracao.h"
#include "retornos/core/leitura_de_retornos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>

using namespace Retornos;

namespace {

constexpr QChar Separador = u';';
constexpr QChar Aspas = u'"';
// Rows per INSERT: a few statements for a large file, far below the
// server's limit of bound values.
constexpr qsizetype LinhasPorInstrucao = 100;

// Checked twice: the header must name these columns, and then no row may leave them empty.
const QList<Campo> Obrigatorios = {Campo::Praca, Campo::Apres, Campo::Protocolo};

// Derives from Erro so that ImportarRetornos can catch it with the other reading errors and put
// the file name in front.
class ErroNaLinha : public Erro {
public:
    ErroNaLinha(qsizetype linha, const QString &mensagem)
        : Erro(QStringLiteral("Linha %1: %2").arg(linha).arg(mensagem))
    {
    }
    // Name and message go into one arg call, which fills both markers in a single pass. The
    // message may quote a cell, and a "%3" inside that cell must not be taken for a marker.
    ErroNaLinha(qsizetype linha, const Coluna &coluna, const QString &mensagem)
        : Erro(QStringLiteral("Linha %1, coluna %2: %3").arg(linha).arg(coluna.nome, mensagem))
    {
    }
};

// The cells of one line; nullopt when quotes are not closed, or a closing
// quote is followed by something other than the separator.
std::optional<QStringList> celulasDe(const QString &linha)
{
    // For example a;"b;""c"""; gives three cells: a, then b;"c", then an empty one. Quotes count
    // only at the start of a cell, so a"b stays as it is, and spaces are kept.
    QStringList celulas;
    qsizetype i = 0;
    for (;;) {
        QString celula;
        if (i < linha.size() && linha[i] == Aspas) {
            for (++i;; ++i) {
                if (i >= linha.size())
                    return std::nullopt;
                if (linha[i] == Aspas) {
                    // A doubled quote stands for one: the index skips the first and the second is
                    // appended below. A single quote ends the cell.
                    if (i + 1 < linha.size() && linha[i + 1] == Aspas)
                        ++i;
                    else
                        break;
                }
                celula += linha[i];
            }
            // Steps past the closing quote, where only the end of the line or a separator may
            // follow.
            if (++i < linha.size() && linha[i] != Separador)
                return std::nullopt;
        } else {
            const qsizetype fim = linha.indexOf(Separador, i);
            celula = linha.mid(i, fim < 0 ? -1 : fim - i);
            i = fim < 0 ? linha.size() : fim;
        }
        celulas.append(celula);
        // Here the index is either at the end or on a separator. A separator in last position
        // leads to one more pass, which adds the empty cell after it.
        if (i >= linha.size())
            return celulas;
        ++i;
    }
}

// The inverse of the quoting in celulasDe: a;b becomes "a;b" and a"b becomes "a""b".
QString celulaDe(const QString &valor)
{
    if (!valor.contains(Separador) && !valor.contains(Aspas))
        return valor;
    return Aspas + QString(valor).replace(Aspas, QStringLiteral("\"\"")) + Aspas;
}

// The patterns check only the shape. A day such as 31/02/2024 matches but makes an invalid QDate,
// as does the empty result for other shapes, so the caller's isValid() test covers both.
QDate dataDe(const QString &texto)
{
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    static const QRegularExpression brasileira(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
    if (const QRegularExpressionMatch m = iso.match(texto); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const QRegularExpressionMatch m = brasileira.match(texto); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

// Accepts "1234,56" and "1234.56" alike by turning the comma into a point. "1.234,56" and "1.234"
// are refused, so a thousands separator is never mistaken for a decimal one.
std::optional<qint64> centavosDe(const QString &texto)
{
    // ASCII digits only, and as many whole digits as the stored form takes.
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]{1,13}(?:[.,][0-9]{1,2})?$"));
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    return CentavosArmazenados(QString(texto).replace(u',', u'.'));
}

QString valorArmazenado(const Coluna &coluna, const QString &celula, qsizetype linha)
{
    // An empty cell is valid for any type at this stage; LerCsvDeRetornos rejects it afterwards in
    // the required columns.
    if (celula.isEmpty())
        return celula;
    switch (coluna.tipo) {
    case Tipo::Texto: {
        // Counts code points, as the database does for VARCHAR. QString::size() would count a
        // character outside the basic plane, such as an emoji, as two.
        const qsizetype caracteres = celula.toUcs4().size();
        if (caracteres > coluna.tamanho) {
            throw ErroNaLinha(linha, coluna,
                              QStringLiteral("o texto tem %1 caracteres e a coluna aceita até %2.")
                                  .arg(caracteres)
                                  .arg(coluna.tamanho));
        }
        return celula;
    }
    case Tipo::Data: {
        const QDate data = dataDe(celula);
        if (!data.isValid()) {
            throw ErroNaLinha(linha, coluna,
                              QStringLiteral("\"%1\" não é uma data válida; use aaaa-mm-dd ou dd/mm/aaaa.")
                                  .arg(celula));
        }
        return TextoArmazenadoDeData(data);
    }
    case Tipo::Dinheiro: {
        const std::optional<qint64> centavos = centavosDe(celula);
        if (!centavos) {
            throw ErroNaLinha(linha, coluna,
                              QStringLiteral("\"%1\" não é um valor válido; use vírgula ou ponto antes de no máximo "
                                             "duas casas decimais, sem separador de milhar (ex.: 1234,56).")
                                  .arg(celula));
        }
        return TextoArmazenadoDeCentavos(*centavos);
    }
    }
    return celula;
}

// The position in the result is the position of the cell in each row, which is what allows the
// columns to come in any order.
QList<Campo> camposDoCabecalho(const QStringList &nomes)
{
    QList<Campo> campos;
    for (const QString &nome : nomes) {
        const std::optional<Campo> campo = CampoDeNome(nome);
        if (!campo)
            throw ErroNaLinha(1, QStringLiteral("a coluna \"%1\" não existe na tabela de retornos.").arg(nome));
        if (campos.contains(*campo))
            throw ErroNaLinha(1, QStringLiteral("a coluna \"%1\" aparece mais de uma vez.").arg(nome));
        campos.append(*campo);
    }
    for (const Campo obrigatorio : Obrigatorios) {
        if (!campos.contains(obrigatorio)) {
            throw ErroNaLinha(1, QStringLiteral("falta a coluna \"%1\", obrigatória no cabeçalho.")
                                     .arg(ColunaDe(obrigatorio).nome));
        }
    }
    return campos;
}

QVariant valorGravado(const Coluna &coluna, const Retorno &retorno, const CifraDeCampos &cifra)
{
    // A null QString would be bound as NULL: an empty value is stored empty.
    static const QString vazio = QStringLiteral("");
    const QString &texto = retorno.texto(coluna.campo);
    // Empty values are settled before encryption, so an empty encrypted column holds empty text
    // and not a cipher of nothing. A clear DATE column cannot hold empty text and gets a typed
    // NULL instead.
    if (texto.isEmpty())
        return !coluna.cifrada && coluna.tipo == Tipo::Data ? QVariant(QMetaType::fromType<QDate>()) : vazio;
    if (coluna.cifrada)
        return cifra.cifrar(texto);
    if (coluna.tipo == Tipo::Data)
        return retorno.data(coluna.campo);
    return texto;
}

} // namespace

CifraDeCampos CifraDosRetornos(const Configuracao &configuracao)
{
    if (configuracao.senhaCamposRetornos.isEmpty()) {
        throw Erro(QStringLiteral("O arquivo de configuração \"%1\" não tem a senha que cifra os retornos (chave "
                                  "\"criptografia/senha_retornos\"): sem ela os retornos não podem ser gravados "
                                  "nem lidos.")
                       .arg(QDir::toNativeSeparators(configuracao.arquivo)));
    }
    return CifraDeCampos(configuracao.senhaCamposRetornos);
}

QList<Retorno> LerCsvDeRetornos(const QByteArray &conteudo)
{
    // The mark is cut off before splitting, so a file holding nothing else is treated as having an
    // empty first line.
    const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    // Lines are split before quotes are looked at, so a quoted cell cannot span two lines: its
    // first part is reported as unclosed.
    const QList<QByteArray> linhas = (conteudo.startsWith(bom) ? conteudo.mid(bom.size()) : conteudo).split('\n');
    QList<Campo> campos;
    QList<Retorno> retornos;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const qsizetype numero = i + 1;
        QByteArray bytes = linhas[i];
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // Skips blank lines, including the empty piece after a final line feed. They still count
        // in the line number, which therefore matches what an editor shows. The first line is let
        // through so that the missing header is reported.
        if (bytes.isEmpty() && i > 0)
            continue;
        // Stateless: a sequence cut at the end of the line is an error too.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        // The decoder works lazily: the conversion to QString is what runs it, so hasError() means
        // something only after this line.
        const QString linha = utf8(bytes);
        if (utf8.hasError())
            throw ErroNaLinha(numero, QStringLiteral("o texto não está em UTF-8; salve o arquivo nessa codificação."));
        const std::optional<QStringList> celulas = celulasDe(linha);
        if (!celulas)
            throw ErroNaLinha(numero,
                              QStringLiteral("aspas sem fechamento, ou texto entre as aspas finais e o \";\"."));
        if (i == 0) {
            if (linha.isEmpty()) {
                throw Erro(QStringLiteral("A primeira linha deve ser o cabeçalho, com os nomes das colunas "
                                          "separados por \";\"."));
            }
            campos = camposDoCabecalho(*celulas);
            continue;
        }
        // This also keeps the access by position below within range.
        if (celulas->size() != campos.size()) {
            throw ErroNaLinha(numero, QStringLiteral("tem %1 colunas e o cabeçalho tem %2.")
                                          .arg(celulas->size())
                                          .arg(campos.size()));
        }
        Retorno retorno;
        for (qsizetype k = 0; k < campos.size(); ++k) {
            const Coluna &coluna = ColunaDe(campos[k]);
            retorno.setTexto(coluna.campo, valorArmazenado(coluna, celulas->at(k), numero));
        }
        // Runs after all cells are set, since a required column may stand anywhere in the line.
        for (const Campo obrigatorio : Obrigatorios) {
            if (retorno.texto(obrigatorio).isEmpty())
                throw ErroNaLinha(numero, ColunaDe(obrigatorio), QStringLiteral("o valor é obrigatório."));
        }
        retornos.append(retorno);
    }
    return retornos;
}

void PublicarRetornos(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Retorno> &retornos)
{
    // Names, placeholders and values all follow the order of Colunas(); changing one loop alone
    // would put values into the wrong columns.
    QStringList nomes;
    for (const Coluna &c : Colunas())
        nomes.append(u'`' + c.nome + u'`');
    const QString linha = u'(' + QStringList(Colunas().size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';

    // Opened outside the try block, because a failure to open leaves nothing to roll back.
    banco.iniciarTransacao();
    try {
        for (qsizetype inicio = 0; inicio < retornos.size(); inicio += LinhasPorInstrucao) {
            // 250 rows go out as 100, 100 and 50. An empty list sends no INSERT and just commits.
            const qsizetype quantas = std::min(LinhasPorInstrucao, retornos.size() - inicio);
            QVariantList valores;
            valores.reserve(quantas * Colunas().size());
            for (const Retorno &r : retornos.mid(inicio, quantas)) {
                for (const Coluna &c : Colunas())
                    valores.append(valorGravado(c, r, cifra));
            }
            banco.executar(QStringLiteral("INSERT INTO `retorno` (%1) VALUES %2")
                               .arg(nomes.join(QStringLiteral(", ")),
                                    QStringList(quantas, linha).join(QStringLiteral(", "))),
                           valores);
        }
        banco.confirmar();
    } catch (...) {
        // Covers any exception, a failing encryption as well as a database error, and then passes
        // the original one on.
        banco.desfazer();
        throw;
    }
}

// Rows are only ever added: `retorno` as created by CriarEsquema has no unique key besides its id,
// so importing the same file twice stores its rows twice.
qsizetype ImportarRetornos(BancoDeDados &banco, const CifraDeCampos &cifra, const QString &arquivo)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(nome, f.errorString()));
    const QByteArray conteudo = f.readAll();
    // readAll() returns whatever it could read without signalling a failure, so a truncated read
    // shows only here.
    if (f.error() != QFileDevice::NoError)
        throw Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.").arg(nome, f.errorString()));

    QList<Retorno> retornos;
    // Only parsing is inside the try, where the added sentence that nothing was published is
    // certain. Errors from PublicarRetornos pass through unchanged.
    try {
        retornos = LerCsvDeRetornos(conteudo);
    } catch (const Erro &e) {
        throw Erro(QStringLiteral("%1: %2 Nenhum retorno do arquivo foi publicado.").arg(nome, e.mensagem()));
    }
    PublicarRetornos(banco, cifra, retornos);
    return retornos.size();
}

qsizetype ListarRetornos(BancoDeDados &banco, const CifraDeCampos &cifra, const QString &praca, const QString &apres,
                         QTextStream &saida)
{
    QStringList cabecalho;
    for (const Coluna &c : Colunas())
        cabecalho.append(c.nome);
    saida << cabecalho.join(Separador) << u'\n';

    // The id settles the order of rows with the same date, so repeated listings come out alike.
    QSqlQuery consulta = banco.executar(
        QStringLiteral("SELECT %1 FROM `retorno` WHERE Praca = ? AND Apres = ? ORDER BY DataProtoc, id")
            .arg(ListaDeColunas()),
        {praca, apres});
    qsizetype quantos = 0;
    while (consulta.next()) {
        const Retorno r = RetornoDaConsulta(consulta, cifra);
        QStringList celulas;
        // A value that could not be read is replaced by the mark, so one bad cell does not stop
        // the listing.
        for (const Coluna &c : Colunas())
            celulas.append(r.ilegivel(c.campo) ? MarcaDeIlegivel() : celulaDe(r.texto(c.campo)));
        saida << celulas.join(Separador) << u'\n';
        ++quantos;
    }
    return quantos;
}
