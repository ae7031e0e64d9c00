/*
 * Keeps the paths of an update and does the disk work around it: clearing the work folder before a
 * download, putting the unpacked executable in the running one's place, and removing leftovers at
 * a later start. The paths are fixed in the constructor and shared by the methods, which hold no
 * other state. What happened earlier is read from the disk, by which files exist and how old they
 * are. Failures that would spoil an update throw Erro, while the final clean-up ignores its own.
 */
#include "app/core/arquivos_da_atualizacao.h"

#include "base/erro.h"
#include "base/gravacao.h"
#include "base/pasta_do_programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <unistd.h>

namespace {

// Mode 0755. QTemporaryFile creates its file for the owner alone and without execute permission,
// so the swap has to set this.
constexpr QFileDevice::Permissions Executavel = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::ExeOther;

} // namespace

// The initialisers of pacote, assinatura and novo read pasta, so pasta must stay declared before
// them in the struct. The program folder and the executable's folder may differ: with /a and
// /b/Vortelan, the work files go to /a/Atualiza and the old program to /b/OLD-Vortelan.
ArquivosDaAtualizacao::ArquivosDaAtualizacao(const QString &pastaPrograma, const QString &executavel)
    : pasta(QDir(pastaPrograma).filePath(QStringLiteral("Atualiza"))),
      pacote(QDir(pasta).filePath(QStringLiteral("Vortelan.zip"))),
      assinatura(QDir(pasta).filePath(QStringLiteral("Vortelan.zip.sig"))),
      novo(QDir(pasta).filePath(QStringLiteral("Vortelan"))),
      executavel(executavel),
      antigo(QFileInfo(executavel).dir().filePath(QStringLiteral("OLD-") + QFileInfo(executavel).fileName()))
{
}

bool ArquivosDaAtualizacao::podeSeAtualizar() const
{
    const QString pastaPrograma = QFileInfo(pasta).path();
    const QString pastaDoExecutavel = QFileInfo(executavel).path();
    // The work folder is tested only if it exists; until then it is the program folder that must
    // be writable, so that it can be created there.
    return !executavel.isEmpty() && QFileInfo(executavel).isFile() && !CopiaInstalada(pastaDoExecutavel)
           && PastaGravavel(pastaDoExecutavel) && PastaGravavel(pastaPrograma)
           && (!QFileInfo::exists(pasta) || PastaGravavel(pasta));
}

void ArquivosDaAtualizacao::apagarDownload() const
{
    // A missing file is fine, but one that cannot be removed stops the update: an old unpacked
    // program left here could later be taken by trocar, which judges it only by its date.
    for (const QString &arquivo : {pacote, assinatura, novo}) {
        if (QFileInfo::exists(arquivo) && !QFile::remove(arquivo))
            throw Erro(QStringLiteral("Não foi possível apagar \"%1\" de uma atualização anterior.")
                           .arg(QDir::toNativeSeparators(arquivo)));
    }
}

bool ArquivosDaAtualizacao::trocar() const
{
    bool trocou = false;
    const QFileInfo info(novo);
    // Equal times do not swap; the unpacked file must be strictly newer.
    if (info.isFile() && QFileInfo(executavel).lastModified() < info.lastModified()) {
        // The new executable goes beside the running one first, whole and
        // executable, so that the final rename is one step on one disk.
        const QString pastaDoExecutavel = QFileInfo(executavel).path();
        // The name matches the pattern that limparRestos looks for, so a copy left by a killed
        // process is found at a later start.
        QTemporaryFile temporario(QDir(pastaDoExecutavel).filePath(QStringLiteral(".Vortelan-novo-XXXXXX")));
        QFile origem(novo);
        if (!temporario.open() || !origem.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível preparar o novo executável em \"%1\".")
                           .arg(QDir::toNativeSeparators(pastaDoExecutavel)));
        while (!origem.atEnd()) {
            const QByteArray bloco = origem.read(1 << 20);
            // An empty block alone is not a failure; only with an error set does it stop the copy.
            if (bloco.isEmpty() && origem.error() != QFileDevice::NoError)
                throw Erro(QStringLiteral("Não foi possível ler \"%1\".").arg(QDir::toNativeSeparators(novo)));
            EscreverNoArquivoAberto(temporario, bloco, executavel);
        }
        // The data must be on the disk before the rename; otherwise a power cut could leave the
        // final path naming an incomplete program.
        SincronizarArquivoAberto(temporario, executavel);
        if (!temporario.setPermissions(Executavel))
            throw Erro(QStringLiteral("Não foi possível tornar executável o novo programa."));
        // The previous one stays as OLD-<name>: a second name for the same
        // file, or a copy where the disk has no such names.
        QFile::remove(antigo);
        // Both link and QFile::copy refuse an existing target, hence the removal just above. The
        // copy is tried only when the link fails, and neither touches the running program's own
        // path.
        if (::link(QFile::encodeName(executavel).constData(), QFile::encodeName(antigo).constData()) != 0
            && !QFile::copy(executavel, antigo))
            throw Erro(QStringLiteral("Não foi possível guardar o executável anterior como \"%1\".")
                           .arg(QDir::toNativeSeparators(antigo)));
        // rename replaces the path in one step. The previous program's data lives on under the
        // OLD- name.
        if (::rename(QFile::encodeName(temporario.fileName()).constData(), QFile::encodeName(executavel).constData())
            != 0)
            throw Erro(QStringLiteral("Não foi possível colocar o novo executável em \"%1\".")
                           .arg(QDir::toNativeSeparators(executavel)));
        // Until here a throw lets the destructor delete the temporary file. After the rename its
        // old name is gone and there is nothing left to remove.
        temporario.setAutoRemove(false);
        trocou = true;
    }
    // Reached with or without a swap, but not after a throw, which leaves the work files where
    // they are.
    for (const QString &arquivo : {novo, pacote, assinatura})
        QFile::remove(arquivo);
    return trocou;
}

void ArquivosDaAtualizacao::limparRestos() const
{
    for (const QString &arquivo : {antigo, novo, pacote, assinatura})
        QFile::remove(arquivo);
    // The temporary files of an unpacking or a swap cut short (power cut, kill).
    const auto semTemporarios = [](const QString &onde, const QString &padrao) {
        // The names start with a dot, so without QDir::Hidden the listing would skip them.
        QDir d(onde);
        for (const QString &t : d.entryList({padrao}, QDir::Files | QDir::Hidden | QDir::System))
            d.remove(t);
    };
    semTemporarios(pasta, QStringLiteral(".Vortelan-*"));
    // An empty path could otherwise turn the clean-up towards the current folder.
    if (!executavel.isEmpty())
        semTemporarios(QFileInfo(executavel).path(), QStringLiteral(".Vortelan-novo-*"));
    // Last, because rmdir removes only an empty folder; if anything else is inside, it stays.
    QDir().rmdir(pasta);
}
