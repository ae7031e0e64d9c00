/*
 * Makes the notary's update key pair and, with its private half, signs the packages presenters
 * download. Both operations check their inputs before writing, so a refused request leaves no file
 * behind. A package is the executable compressed into one zlib stream, and the signature covers
 * those compressed bytes, so it must be checked before decompressing.
 */
#include "admin/core/publicacao.h"

#include "base/chave_ed25519.h"
#include "base/erro.h"
#include "base/gravacao.h"
#include "funcoes/versao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <zlib.h>

namespace {

// `oQue` is the Portuguese phrase, article included, that names the file in the error message.
QByteArray lerArquivo(const QString &caminho, const QString &oQue)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler %1 \"%2\": %3").arg(oQue, QDir::toNativeSeparators(caminho), f.errorString()));
    return f.readAll();
}

// Owner-only from the start (a temporary file is created so), and placed
// under its name only while the name is free.
void gravarPrivada(const QString &caminho, const QByteArray &dados)
{
    // The temporary file sits beside its target, so the final rename stays within one file system.
    QTemporaryFile temporario(caminho + QStringLiteral(".XXXXXX"));
    if (!temporario.open())
        throw Erro(QStringLiteral("Não foi possível criar \"%1\": %2").arg(QDir::toNativeSeparators(caminho), temporario.errorString()));
    GravarNoArquivoAberto(temporario, dados, caminho);
    // QTemporaryFile::rename refuses an existing target, unlike a plain overwrite, and the
    // permissions are set before the key appears under its name.
    if (!temporario.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !temporario.rename(caminho))
        throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(QDir::toNativeSeparators(caminho), temporario.errorString()));
    // Until here a throw lets the destructor delete the partial file. After the rename the object
    // follows the new name, so leaving auto-removal on would delete the key just written.
    temporario.setAutoRemove(false);
}

} // namespace

QString GerarChavesDeAtualizacao(const QString &privada, const QString &publica)
{
    if (privada.isEmpty() || publica.isEmpty())
        throw Erro(QStringLiteral("Informe os dois arquivos: --chave-privada ARQUIVO --chave-publica ARQUIVO."));
    // Both names are checked before either key is written. A symbolic link to a missing target
    // does not count as existing, hence the separate isSymLink test.
    for (const QString &arquivo : {privada, publica}) {
        if (QFileInfo::exists(arquivo) || QFileInfo(arquivo).isSymLink())
            throw Erro(QStringLiteral("O arquivo \"%1\" já existe e não será substituído: uma chave perdida não se "
                                      "recupera.")
                           .arg(QDir::toNativeSeparators(arquivo)));
    }
    const Ed25519::ParDeChaves par = Ed25519::GerarParDeChaves();
    gravarPrivada(privada, par.privadaPem);
    if (!GravarArquivoNovo(publica, par.publicaPem))
        throw Erro(QStringLiteral("O arquivo \"%1\" já existe e não será substituído.").arg(QDir::toNativeSeparators(publica)));
    return Ed25519::ChavePublicaEmLinha(par.publicaPem);
}

QString PublicarExecutavel(const QString &executavel, const QString &versao, const QString &chavePrivada,
                           const QString &pasta)
{
    const QByteArray programa = lerArquivo(executavel, QStringLiteral("o executável"));
    if (programa.isEmpty())
        throw Erro(QStringLiteral("O executável \"%1\" está vazio.").arg(QDir::toNativeSeparators(executavel)));
    // Published under another version than its own, every Vortelan would
    // update to it again at each start.
    const QString propria = Funcoes::VersaoNoExecutavel(programa);
    // An executable with no version found in it passes; only a different one is refused.
    if (!propria.isEmpty() && propria != versao)
        throw Erro(QStringLiteral("O executável \"%1\" é da versão %2, não da %3: publicado assim, o Vortelan se "
                                  "atualizaria de novo a cada partida.")
                       .arg(QDir::toNativeSeparators(executavel), propria, versao));
    const QByteArray privada = lerArquivo(chavePrivada, QStringLiteral("a chave privada"));
    if (!QFileInfo(pasta).isDir())
        throw Erro(QStringLiteral("A pasta \"%1\" não existe.").arg(QDir::toNativeSeparators(pasta)));

    // compressBound gives the worst-case size for the buffer. compress2 then replaces `tamanho`
    // with the real length, and the resize below drops the unused tail so it is neither signed nor
    // published.
    uLongf tamanho = compressBound(uLong(programa.size()));
    QByteArray pacote(qsizetype(tamanho), '\0');
    if (compress2(reinterpret_cast<Bytef *>(pacote.data()), &tamanho,
                  reinterpret_cast<const Bytef *>(programa.constData()), uLong(programa.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw Erro(QStringLiteral("Não foi possível compactar o executável."));
    pacote.resize(qsizetype(tamanho));
    const QByteArray assinatura = Ed25519::Assinar(pacote, privada);
    GravarArquivoInteiro(QDir(pasta).filePath(QStringLiteral("Vortelan.zip")), pacote);
    GravarArquivoInteiro(QDir(pasta).filePath(QStringLiteral("Vortelan.zip.sig")), assinatura);
    // The version found in the executable, not the one asked for, so the caller can tell when
    // there was none.
    return propria;
}
