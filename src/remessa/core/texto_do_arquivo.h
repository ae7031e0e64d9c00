#pragma once

#include <QString>

// What a text becomes in the remittance file, whose reader takes only
// printable ASCII: one byte per character, so widths count alike in both.
namespace Remessa {

// Printable ASCII stays; an accented Latin letter becomes its base letter
// (È gives E, Ñ gives N, Ł gives L); anything else becomes a blank.
char ByteDoArquivo(char32_t caractere);

// The text composed (a letter and its combining accent count as one), folded
// character by character by ByteDoArquivo and cut to `largura` characters.
QString TextoDoArquivo(const QString &texto, int largura);

} // namespace Remessa
