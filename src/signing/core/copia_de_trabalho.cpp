/*
 * Names and creates the copy a document is signed through, and duplicates it into a temporary file
 * that is deleted with its owner. Creating the copy throws on failure, while making the temporary
 * file returns null.
 */
#include "signing/core/copia_de_trabalho.h"

#include "base/erro.h"
#include "base/gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace Assinatura {

QString NomeDaCopiaDeTrabalho(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QString extensao = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Only the last extension is split off: a.b.pdf becomes a.bassinar.pdf.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("assinar") + extensao);
}

void CriarCopiaDeTrabalho(const QString &arquivo, const QString &copia)
{
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly)) {
        throw Erro(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(arquivo), origem.errorString()));
    }
    GravarArquivoInteiro(copia, origem.readAll());
}

std::unique_ptr<QTemporaryFile> CopiaTemporaria(const QString &copia)
{
    QFile origem(copia);
    if (copia.isEmpty() || !origem.open(QIODevice::ReadOnly))
        return nullptr;
    auto temporario = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("sbbXXXXXX")));
    if (!temporario->open())
        return nullptr;
    const QByteArray bytes = origem.readAll();
    // A read error, a short write or a failed flush discards the temporary file, so the caller
    // does not get a partial one.
    if (origem.error() != QFileDevice::NoError || temporario->write(bytes) != bytes.size() || !temporario->flush())
        return nullptr;
    return temporario;
}

} // namespace Assinatura
