/*
 * Turns a downloaded, signed package into the new executable. The package is read whole into
 * memory, its signature is checked there, and the same bytes are then inflated, so nothing is
 * unpacked that the signature did not cover. The output goes to a temporary file that takes its
 * final name only when complete and executable. Failures found along the way are thrown as Erro
 * with a text for the user, and until the very last step the temporary file deletes itself.
 */
#include "app/core/pacote_de_atualizacao.h"

#include "app/core/arquivos_da_atualizacao.h"
#include "base/chave_ed25519.h"
#include "base/erro.h"
#include "base/gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <zlib.h>

namespace {

const QString Recusada = QStringLiteral(" A atualização foi recusada e o programa continua na versão atual.");

// The size is tested before reading, so a file over `limite` is refused without being loaded; one
// of exactly `limite` bytes still passes. `seFaltar` is the message for any failure to open, not
// only for a missing file.
QByteArray lerInteiro(const QString &caminho, qint64 limite, const QString &seFaltar)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(seFaltar + Recusada);
    if (f.size() > limite)
        throw Erro(QStringLiteral("O arquivo de atualização \"%1\" é grande demais.").arg(QDir::toNativeSeparators(caminho))
                   + Recusada);
    const QByteArray dados = f.readAll();
    // readAll() returns whatever it got, even after an error; only error() tells a short read from
    // a whole file.
    if (f.error() != QFileDevice::NoError)
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2.").arg(QDir::toNativeSeparators(caminho), f.errorString())
                   + Recusada);
    return dados;
}

Erro naoDescompactou()
{
    return Erro(QStringLiteral("O arquivo de atualização baixado não pôde ser descompactado: não é um pacote completo "
                               "do Vortelan.")
                + Recusada);
}

// Inflates the one zlib stream of `pacote` into `destino`; nothing may follow it.
void descompactar(const QByteArray &pacote, QFileDevice &destino, const QString &caminho)
{
    // The zeroed structure leaves zlib's allocator hooks null, which selects its default ones.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw Erro(QStringLiteral("Não foi possível iniciar a descompactação da atualização."));
    const auto fim = qScopeGuard([&z] { inflateEnd(&z); });
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(pacote.constData()));
    // The whole input is handed over at once, so the loop never refills it. The 256 MiB limit on
    // the package keeps the size within the 32 bits of uInt.
    z.avail_in = uInt(pacote.size());
    QByteArray bloco(1 << 20, '\0');
    qint64 escritos = 0;
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef *>(bloco.data());
        z.avail_out = uInt(bloco.size());
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END)
            throw naoDescompactou(); // damaged data, or the stream ends early (Z_BUF_ERROR)
        // avail_out is the room left over in the block: with 1048576 bytes offered and 48576
        // unused, n is 1000000. A last turn may yield 0 bytes.
        const qsizetype n = bloco.size() - qsizetype(z.avail_out);
        escritos += n;
        // Tested before the block is written, so the file on disk never passes the limit, however
        // far a small package would expand.
        if (escritos > TamanhoMaximoDoExecutavel)
            throw naoDescompactou();
        EscreverNoArquivoAberto(destino, QByteArrayView(bloco.constData(), n), caminho);
    }
    // Input left after the end of the stream means something was appended to it; no output means
    // an empty program. Both are refused.
    if (z.avail_in != 0 || escritos == 0)
        throw naoDescompactou();
    SincronizarArquivoAberto(destino, caminho);
}

} // namespace

void InstalarPacote(const ArquivosDaAtualizacao &arquivos, const QString &chavePublica)
{
    if (chavePublica.isEmpty()) {
        throw Erro(QStringLiteral("Este Vortelan não tem a chave pública com que confere as atualizações (chave "
                                  "\"atualizacao/chave_publica\" do arquivo de configuração), e por isso não pode se "
                                  "atualizar. Peça ao Tabelionato o arquivo de configuração completo."));
    }
    const QByteArray assinatura =
        lerInteiro(arquivos.assinatura, 4096,
                   QStringLiteral("O servidor de atualização não publicou a assinatura do arquivo de atualização."));
    const QByteArray pacote = lerInteiro(arquivos.pacote, TamanhoMaximoDoPacote,
                                         QStringLiteral("O arquivo de atualização não foi baixado."));
    if (!Ed25519::AssinaturaConfere(pacote, assinatura, chavePublica)) {
        throw Erro(QStringLiteral("A assinatura do arquivo de atualização não confere: ele foi alterado, chegou "
                                  "incompleto ou não foi publicado pelo Tabelionato.")
                   + Recusada);
    }

    // Created in the update folder, not in the system's temporary one, so that the rename below
    // needs no copy between file systems.
    QTemporaryFile temporario(QDir(arquivos.pasta).filePath(QStringLiteral(".Vortelan-XXXXXX")));
    if (!temporario.open())
        throw Erro(QStringLiteral("Não foi possível criar um arquivo em \"%1\": %2")
                       .arg(QDir::toNativeSeparators(arquivos.pasta), temporario.errorString()));
    descompactar(pacote, temporario, arquivos.novo);
    // Set before the rename, so the final name never belongs to a file that cannot be run.
    if (!temporario.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                   | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                   | QFileDevice::ExeOther))
        throw Erro(QStringLiteral("Não foi possível tornar executável o novo programa."));
    // rename() does not overwrite an existing file, so what an earlier update left under this name
    // goes first.
    QFile::remove(arquivos.novo);
    if (!temporario.rename(arquivos.novo))
        throw Erro(QStringLiteral("Não foi possível gravar \"%1\": %2")
                       .arg(QDir::toNativeSeparators(arquivos.novo), temporario.errorString()));
    // After the rename the object follows the file under its new name, and its destructor would
    // delete it. Any throw before this line still cleans up.
    temporario.setAutoRemove(false);
}
