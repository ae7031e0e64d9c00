/*
 * Turns the titles table into JSON text and back, and moves that text to and from disk. Saving
 * serialises first and then hands the bytes to the writing helpers; loading reads the bytes,
 * checks them and only then touches the table. The list of field names written beside the rows
 * ties each value to its column, so a reader follows that list and not the position in the layout.
 * Failures at any stage are thrown as Erro with a message that names the file or folder.
 */
#include "remessa/core/arquivo_titulos.h"

#include "base/erro.h"
#include "base/gravacao.h"
#include "remessa/core/pastas.h"
#include "remessa/core/totais.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Remessa {
namespace {

// Compared exactly on reading: with another text here, files already saved are refused.
const QString Formato = QStringLiteral("Vortelan/titulos");
constexpr int Versao = 1;
// A file of the most titles a remittance file holds is about 4.4 MB: far
// above that it is no titles file, and reading it whole could exhaust memory.
constexpr qint64 MaiorArquivoDeTitulos = 64 * 1024 * 1024;

Erro grandeDemais(const QString &origem)
{
    return Erro(QStringLiteral("O arquivo \"%1\" não foi carregado: tem mais de %2 MB, mais do que um arquivo de "
                               "títulos do Vortelan pode ter.")
                    .arg(QDir::toNativeSeparators(origem))
                    .arg(MaiorArquivoDeTitulos / (1024 * 1024)));
}

// Both values go into one arg() call, so a path that itself contains "%2" is not filled with the
// reason.
Erro danificado(const QString &origem, const QString &motivo)
{
    return Erro(QStringLiteral("O arquivo de títulos \"%1\" está danificado: %2")
                    .arg(QDir::toNativeSeparators(origem), motivo));
}

// Whole numbers come back as qint64 and text as QString; anything else keeps
// a type that Registro refuses for either kind of field.
QVariant valorDeJson(const QJsonValue &v)
{
    // Qt turns a JSON null into a variant that holds nullptr; here it becomes an invalid variant,
    // the plain "no value".
    return v.isNull() ? QVariant() : v.toVariant();
}

} // namespace

QByteArray TitulosEmJson(const TabelaRegistros &titulos, const QJsonObject &anexos)
{
    return TitulosEmJson(titulos.layout(), titulos.registros(), anexos);
}

QByteArray TitulosEmJson(const Layout &layout, const QList<Registro> &registros, const QJsonObject &anexos)
{
    QJsonArray campos;
    // Same order as the values of each row below: position n of "campos" names position n of every
    // row.
    for (const CampoLayout &c : layout.campos)
        campos.append(QString::fromLatin1(c.nome));

    QJsonArray linhas;
    for (const Registro &r : registros) {
        QJsonArray valores;
        for (int i = 0; i < layout.quantidade(); ++i)
            valores.append(QJsonValue::fromVariant(r.valor(i)));
        linhas.append(valores);
    }

    // The extra keys go in first, so the four inserted below win over an extra key of the same
    // name.
    QJsonObject raiz = anexos;
    raiz.insert(QStringLiteral("formato"), Formato);
    raiz.insert(QStringLiteral("versao"), Versao);
    raiz.insert(QStringLiteral("campos"), campos);
    raiz.insert(QStringLiteral("titulos"), linhas);
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

QList<Registro> TitulosDeJson(const QByteArray &json, const QString &origem)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    // Harmless before the error check: a failed parse leaves a null document, whose object is
    // empty.
    const QJsonObject raiz = doc.object();
    if (erro.error != QJsonParseError::NoError || !doc.isObject() || raiz.value(QStringLiteral("formato")) != Formato) {
        throw Erro(QStringLiteral("O arquivo \"%1\" não é um arquivo de títulos do Vortelan.")
                       .arg(QDir::toNativeSeparators(origem)));
    }
    // A missing or non-numeric version reads as 0 and is refused here too.
    if (raiz.value(QStringLiteral("versao")).toInt() != Versao) {
        throw Erro(QStringLiteral("O arquivo de títulos \"%1\" foi gravado por outra versão do Vortelan e não "
                                  "pode ser lido por esta.")
                       .arg(QDir::toNativeSeparators(origem)));
    }

    const Layout &layout = LayoutTransacao();
    const QJsonArray campos = raiz.value(QStringLiteral("campos")).toArray();
    // indices[c] is the layout column of the file's value c. If "campos" starts with the layout's
    // third field, indices[0] is 2 and the first value of each row goes to column 2.
    QList<int> indices;
    for (const QJsonValue &c : campos) {
        const int i = layout.indiceDe(c.toString());
        if (i < 0 || indices.contains(i))
            throw danificado(origem, QStringLiteral("campo desconhecido ou repetido \"%1\".").arg(c.toString()));
        indices.append(i);
    }
    // No index repeats and none is unknown, so an equal count means that every field is present,
    // in whatever order.
    if (indices.size() != layout.quantidade())
        throw danificado(origem, QStringLiteral("faltam campos dos títulos."));

    const QJsonValue linhasJson = raiz.value(QStringLiteral("titulos"));
    // toArray() would turn anything else into an empty list, and a damaged file would load as one
    // without titles.
    if (!linhasJson.isArray())
        throw danificado(origem, QStringLiteral("a lista de títulos está ausente."));
    const QJsonArray linhas = linhasJson.toArray();
    if (linhas.size() > MaximoDeTitulosNoArquivo) {
        throw danificado(origem, QStringLiteral("há %1 títulos, mais do que os %2 que um arquivo comporta.")
                                     .arg(linhas.size())
                                     .arg(MaximoDeTitulosNoArquivo));
    }

    QList<Registro> registros;
    registros.reserve(linhas.size());
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const QJsonArray valores = linhas[n].toArray();
        // The equal size also keeps valores[c] below within range. Messages count titles from 1,
        // so the row at n = 0 is reported as title 1.
        if (!linhas[n].isArray() || valores.size() != indices.size())
            throw danificado(origem, QStringLiteral("o título %1 não tem todos os campos.").arg(n + 1));
        Registro r(layout);
        for (qsizetype c = 0; c < indices.size(); ++c) {
            // The error of a single field knows neither the title nor the file; both are added
            // here before it goes on.
            try {
                r.setValor(indices[c], valorDeJson(valores[c]));
            } catch (const Erro &e) {
                throw danificado(origem, QStringLiteral("título %1: %2").arg(n + 1).arg(e.mensagem()));
            }
        }
        registros.append(r);
    }
    return registros;
}

void SalvarTitulos(const TabelaRegistros &titulos, const QString &caminho)
{
    GravarArquivoInteiro(caminho, TitulosEmJson(titulos));
}

QString SalvarTitulosEmArquivoNovo(const TabelaRegistros &titulos, const QString &pasta, const QDateTime &momento)
{
    // Serialised once: each attempt below offers the same bytes under another name.
    const QByteArray conteudo = TitulosEmJson(titulos);
    // Bounded so that a folder that refuses every name cannot hold it forever.
    for (int copia = 1; copia <= 1000; ++copia) {
        const QString caminho = pasta + NomeArquivoTitulos(momento, copia);
        // False moves on to the next copy number. The attempt to create the file is itself the
        // test for a free name, so no separate check can go out of date.
        if (GravarArquivoNovo(caminho, conteudo))
            return caminho;
    }
    throw Erro(QStringLiteral("Não foi possível salvar os títulos na pasta \"%1\": todos os nomes para este "
                              "momento já existem.")
                   .arg(QDir::toNativeSeparators(pasta)));
}

QByteArray LerArquivoDeTitulos(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw Erro(QStringLiteral("Não foi possível abrir o arquivo de títulos \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
    if (arquivo.size() > MaiorArquivoDeTitulos)
        throw grandeDemais(caminho);
    // Bounded also for what has no size to ask, such as a device.
    const QByteArray conteudo = arquivo.read(MaiorArquivoDeTitulos + 1);
    // Checked before the content is used, because a failed read returns few or no bytes and would
    // otherwise pass for a short file.
    if (arquivo.error() != QFileDevice::NoError) {
        throw Erro(QStringLiteral("Não foi possível ler o arquivo de títulos \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
    // At most 67,108,865 bytes were asked for, one above the limit: getting that last byte proves
    // the file too large without reading the rest.
    if (conteudo.size() > MaiorArquivoDeTitulos)
        throw grandeDemais(caminho);
    return conteudo;
}

void CarregarTitulos(const QString &caminho, TabelaRegistros &titulos)
{
    // The path serves twice, to open the file and to name it in the messages of the parser.
    titulos.substituir(TitulosDeJson(LerArquivoDeTitulos(caminho), caminho));
}

} // namespace Remessa
