/*
 * Keeps only the marker's path and asks the file system on each call, so no cached answer can go
 * stale.
 */
#include "base/modo_desenvolvedor.h"

#include <QDir>
#include <QFileInfo>

ModoDesenvolvedor::ModoDesenvolvedor(const QString &pastaPrograma)
    : marcador_(QDir(pastaPrograma).filePath(QStringLiteral("dev.dev")))
{
}

bool ModoDesenvolvedor::ativo() const
{
    return QFileInfo::exists(marcador_);
}

QString ModoDesenvolvedor::pasta() const
{
    return QFileInfo(marcador_).path();
}
