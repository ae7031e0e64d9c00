/*
 * Picks the folder where the program keeps its data. PastaDoPrograma takes the command line's
 * folder as given, then the executable's if PastaGravavel and CopiaInstalada allow it, then the
 * user's data folder, the only one it creates.
 */
#include "base/pasta_do_programa.h"

#include "base/erro.h"
#include "base/gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

bool PastaGravavel(const QString &pasta)
{
    // Creating or removing an entry needs both write and search permission on the folder.
    return QFileInfo(pasta).isDir() && ::access(QFile::encodeName(pasta).constData(), W_OK | X_OK) == 0;
}

bool CopiaInstalada(const QString &pastaDoExecutavel)
{
    return QFileInfo(QDir(pastaDoExecutavel).filePath(QStringLiteral("../lib/vortelan"))).isDir();
}

QString PastaDoPrograma(const QString &daLinhaDeComando, const QString &pastaDoExecutavel)
{
    if (!daLinhaDeComando.isEmpty())
        return daLinhaDeComando;
    if (PastaGravavel(pastaDoExecutavel) && !CopiaInstalada(pastaDoExecutavel))
        return pastaDoExecutavel;
    const QString doUsuario = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                  .filePath(QStringLiteral("Vortelan"));
    try {
        // Succeeds when the folder already exists, so later starts pass through here too.
        CriarPasta(doUsuario);
    } catch (const Erro &) {
        throw Erro(QStringLiteral("Não foi possível criar a pasta de dados do Vortelan \"%1\". Verifique as "
                                  "permissões dessa pasta ou indique outra com a opção --pasta.")
                       .arg(QDir::toNativeSeparators(doUsuario)));
    }
    return doUsuario;
}
