#pragma once

#include <QByteArray>
#include <QString>

// What a text becomes in the remittance file, whose reader takes only
// printable ASCII: one byte per character, so widths count alike in both.
namespace Remessa {

// Printable ASCII stays; an accented Latin letter becomes its base letter
// (È gives E, Ñ gives N, Ł gives L); anything else becomes a blank.
char ByteDoArquivo(char32_t caractere);

// Writes the text as the file carries it into `destino`: composed (a letter
// and its combining accent count as one), folded character by character by
// ByteDoArquivo, cut to `largura` bytes. Returns how many bytes it wrote.
int GravarTextoDoArquivo(char *destino, int largura, const QString &texto);
// The same as a byte array.
QByteArray TextoDoArquivo(const QString &texto, int largura);

} // namespace Remessa
