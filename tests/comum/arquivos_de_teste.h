#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes, "(ausente)" when it cannot be read, so that a comparison
// with what was expected fails and says why.
inline QByteArray LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// Writes the whole file, replacing it; false when it could not.
inline bool GravarArquivo(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}
