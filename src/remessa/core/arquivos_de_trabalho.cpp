/*
 * Splits a generated remittance file into three work files and joins them again. gravar must come
 * before juntar, which throws when a file cannot be opened. The object's lifetime bounds the
 * files: the destructor deletes them by the same paths.
 */
#include "remessa/core/arquivos_de_trabalho.h"

#include "base/erro.h"
#include "remessa/core/escritor_remessa.h"
#include "remessa/core/layout.h"

#include <QDir>
#include <QFile>

namespace Remessa {
namespace {

constexpr const char *ArquivoDoCabecalho = "HEAD1.TXT";
constexpr const char *ArquivoDosTitulos = "TRAN1.TXT";
constexpr const char *ArquivoDoRodape = "TRAI1.TXT";

void gravarArquivo(const QString &caminho, QByteArrayView dados)
{
    QFile arquivo(caminho);
    // flush() brings out errors of buffered data here, where they can still be thrown.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || arquivo.write(dados.data(), dados.size()) != dados.size() || !arquivo.flush()) {
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo de trabalho \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw Erro(QStringLiteral("Não foi possível ler o arquivo de trabalho \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
    return arquivo.readAll();
}

} // namespace

// Made absolute so that a later change of the working directory does not move the paths.
ArquivosDeTrabalho::ArquivosDeTrabalho(const QString &pastaPrograma) : pasta_(QDir(pastaPrograma).absolutePath()) {}

ArquivosDeTrabalho::~ArquivosDeTrabalho()
{
    // remove() just returns false for a file that was not created, so a partly failed gravar needs
    // no special case.
    for (const char *nome : {ArquivoDoCabecalho, ArquivoDosTitulos, ArquivoDoRodape})
        QFile::remove(caminho(nome));
}

QString ArquivosDeTrabalho::caminho(const char *nome) const
{
    return pasta_ + u'/' + QLatin1StringView(nome);
}

void ArquivosDeTrabalho::gravar(const TabelasRemessa &tabelas)
{
    // The file's own writer formats every record and refuses a table that
    // cannot make a file; the work files are its lines, split by record kind.
    const QByteArray arquivo = GerarArquivoRemessa(tabelas);
    const qsizetype linha = TamanhoDoRegistro + 2;
    const QByteArrayView todas(arquivo);
    gravarArquivo(caminho(ArquivoDoCabecalho), todas.first(linha));
    // All but the first and last lines: of five lines, the middle three.
    gravarArquivo(caminho(ArquivoDosTitulos), todas.sliced(linha, todas.size() - 2 * linha));
    gravarArquivo(caminho(ArquivoDoRodape), todas.last(linha));
}

QByteArray ArquivosDeTrabalho::juntar() const
{
    // The order is the file's own: header, titles, trailer.
    return lerArquivo(caminho(ArquivoDoCabecalho)) + lerArquivo(caminho(ArquivoDosTitulos))
           + lerArquivo(caminho(ArquivoDoRodape));
}

} // namespace Remessa
