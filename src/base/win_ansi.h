#pragma once

#include <QByteArray>
#include <QString>

namespace Pdf {

// A character in WinAnsiEncoding (Windows-1252), the encoding of the PDF
// standard fonts; "?" for one it cannot carry.
char CaractereEmWinAnsi(char16_t c);
// The text in that encoding.
QByteArray EmWinAnsi(const QString &texto);

} // namespace Pdf
