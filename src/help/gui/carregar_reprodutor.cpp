/*
 * Finds and loads the video player's plugin, trying the folders in order until one file loads. The
 * loader and the last failure are static: later calls skip the search and use the same loader.
 */
#include "help/gui/reprodutor_de_video.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

FabricaDeReprodutor *CarregarReprodutor(QString *motivo)
{
    static QPluginLoader *carregador = nullptr;
    static QString falha;
    if (!carregador) {
        QStringList pastas{QCoreApplication::applicationDirPath(),
                           QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/vortelan"))};
        if (qEnvironmentVariableIsSet("VORTELAN_PLUGINS"))
            pastas.append(qEnvironmentVariable("VORTELAN_PLUGINS"));
        // Created even if no file turns up, so a failed search is not repeated while the program
        // runs.
        carregador = new QPluginLoader(QCoreApplication::instance());
        falha = QStringLiteral("o módulo do visualizador (vortelan_reprodutor.so) não foi encontrado");
        for (const QString &pasta : pastas) {
            const QString arquivo = QDir(pasta).filePath(QStringLiteral("vortelan_reprodutor.so"));
            // A missing file leaves falha alone, so a load error from an earlier folder is still
            // reported.
            if (!QFileInfo::exists(arquivo))
                continue;
            carregador->setFileName(arquivo);
            if (carregador->load())
                break;
            falha = carregador->errorString();
        }
    }
    // The loader owns this object, so callers must not delete it. The cast gives null when nothing
    // was loaded.
    auto *fabrica = qobject_cast<FabricaDeReprodutor *>(carregador->instance());
    if (!fabrica && motivo)
        *motivo = falha;
    return fabrica;
}
