#pragma once

#include <QByteArray>
#include <QString>

namespace Funcoes {

// The text in WinAnsiEncoding (Windows-1252), the encoding of the PDF
// standard fonts; what it cannot carry becomes "?".
QByteArray EmWinAnsi(const QString &texto);

} // namespace Funcoes
