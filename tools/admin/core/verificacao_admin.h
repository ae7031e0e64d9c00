#pragma once

#include <QStringList>

class QTextStream;

// Checks each remittance file and prints one line per problem, prefixed by
// the file's name, or that it has none. Answers the exit code for the
// office's scripts: 0 without errors (warnings allowed), 1 when a file has
// errors, 2 when a file could not be read.
int VerificarArquivos(const QStringList &arquivos, QTextStream &saida, QTextStream &erros);
