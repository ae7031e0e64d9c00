#pragma once

#include <QString>

// Text folding helpers shared by every subsystem. Each folding helper walks the
// text once and swaps characters by a fixed table; the length never changes.
namespace Funcoes {

// Names, cities, districts: accented letters to plain ones, "ñ" to "N", "&" to "E".
QString SemAcentos(const QString &texto);
// As SemAcentos, and 18 signs ("-/\~^¨ºª*%$#@!?;.:") become blanks.
QString SemAcentosESinais(const QString &texto);
// Addresses: as SemAcentosESinais, and ´ ` [ ] { } = ’ " ' become blanks.
QString SemAcentosEndereco(const QString &texto);
// "-" and "." become blanks.
QString SemSinaisCep(const QString &texto);
// "-", "." and "/" become blanks.
QString SemSinaisDocumento(const QString &texto);
// Every "R" and "$" becomes a blank (not only the pair "R$").
QString SemCifrao(const QString &texto);
// Removes every U+0020 blank; tabs and other white space stay.
QString SemEspacos(const QString &texto);
// Raises a-z and à-ý (code 224 to 253, ÷ included) by 32; everything else stays.
QString MaiusculasComAcento(const QString &texto);

// A CPF, CNPJ or CEP reduced to its digits the way the program always does it:
// SemEspacos(SemSinaisDocumento(texto)). Other characters are kept.
QString DigitosDoDocumento(const QString &texto);

// The first `largura` characters, counting a character outside the BMP once and
// never splitting a surrogate pair.
QString CortarTexto(const QString &texto, int largura);

} // namespace Funcoes
