#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Pdf {

// A character in WinAnsiEncoding (Windows-1252), the encoding of the PDF
// standard fonts; "?" for one it cannot carry.
char CaractereEmWinAnsi(char16_t c);
// The text in that encoding.
QByteArray EmWinAnsi(const QString &texto);
// Bytes in that encoding as text (the five codes it leaves unused come out
// as the control characters of the same number).
QString DeWinAnsi(QByteArrayView bytes);

} // namespace Pdf
