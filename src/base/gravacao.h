#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file through a temporary file in the same folder and renames
// it into place, so a failure never leaves a half-written file behind. The
// folder must exist. Throws Erro with the reason on failure.
void GravarArquivoInteiro(const QString &caminho, const QByteArray &dados);

// Creates the folder and every missing level above it. Throws Erro on failure.
void CriarPasta(const QString &caminho);
