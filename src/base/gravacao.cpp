#include "base/gravacao.h"

#include "base/erro.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

QString motivoDoSistema(int codigo)
{
    switch (codigo) {
    case ENOSPC:
        return QStringLiteral("o disco está cheio");
    case EDQUOT:
        return QStringLiteral("a cota de espaço em disco deste usuário se esgotou");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case EACCES:
    case EPERM:
        return QStringLiteral("não há permissão para gravar nesse local");
    case EIO:
        return QStringLiteral("o disco informou um erro de gravação");
    case EFBIG:
        return QStringLiteral("o arquivo passaria do tamanho que o disco permite");
    default:
        return QStringLiteral("erro do sistema %1 (%2)")
            .arg(codigo)
            .arg(QString::fromStdString(std::generic_category().message(codigo)));
    }
}

Erro naoGravou(const QString &caminho, const QString &motivo)
{
    return Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(caminho), motivo));
}

} // namespace

void EscreverNoArquivoAberto(QFileDevice &arquivo, QByteArrayView dados, const QString &caminho)
{
    // Written past Qt's buffer, straight to the descriptor: Qt reports a full
    // disk as "Unknown error", and errno is only reliable right after the call.
    const int descritor = arquivo.handle();
    qsizetype gravados = 0;
    while (gravados < dados.size()) {
        const ssize_t n = ::write(descritor, dados.data() + gravados, size_t(dados.size() - gravados));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw naoGravou(caminho, motivoDoSistema(errno));
        gravados += n;
    }
}

void SincronizarArquivoAberto(QFileDevice &arquivo, const QString &caminho)
{
    // Space may be claimed only when the data reaches the disk. EINVAL: a
    // device that keeps nothing to flush.
    if (::fsync(arquivo.handle()) != 0 && errno != EINVAL)
        throw naoGravou(caminho, motivoDoSistema(errno));
}

void GravarNoArquivoAberto(QFileDevice &arquivo, QByteArrayView dados, const QString &caminho)
{
    EscreverNoArquivoAberto(arquivo, dados, caminho);
    SincronizarArquivoAberto(arquivo, caminho);
}

void GravarArquivoInteiro(const QString &caminho, const QByteArray &dados)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw Erro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
    GravarNoArquivoAberto(arquivo, dados, caminho);
    if (!arquivo.commit())
        throw naoGravou(caminho, arquivo.errorString());
}

bool GravarArquivoNovo(const QString &caminho, const QByteArray &dados)
{
    QTemporaryFile temporario(caminho + QStringLiteral(".XXXXXX"));
    if (!temporario.open()) {
        throw Erro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), temporario.errorString()));
    }
    GravarNoArquivoAberto(temporario, dados, caminho);
    // A temporary file is private to its owner; the file is not.
    temporario.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                              | QFileDevice::ReadOther);
    // Qt renames without replacing (renameat2 with RENAME_NOREPLACE, or a
    // hard link where that is missing).
    if (!temporario.rename(caminho)) {
        const QFileInfo ocupante(caminho);
        if (ocupante.exists() || ocupante.isSymLink())
            return false;
        throw naoGravou(caminho, temporario.errorString());
    }
    // Renamed, it is the file itself, which the temporary's destructor would remove.
    temporario.setAutoRemove(false);
    return true;
}

void SincronizarPasta(const QString &pasta)
{
    const int descritor = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descritor < 0)
        throw naoGravou(pasta, motivoDoSistema(errno));
    const bool sincronizada = ::fsync(descritor) == 0 || errno == EINVAL;
    const int erro = errno;
    ::close(descritor);
    if (!sincronizada)
        throw naoGravou(pasta, motivoDoSistema(erro));
}

void CriarPasta(const QString &caminho)
{
    if (!QDir().mkpath(caminho)) {
        throw Erro(QStringLiteral("Não foi possível criar a pasta \"%1\".")
                       .arg(QDir::toNativeSeparators(caminho)));
    }
}
