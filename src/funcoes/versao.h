#pragma once

#include <QByteArray>
#include <QString>

namespace Funcoes {

// The program version, four numbers joined by dots, from the project VERSION.
QString VersaoDoPrograma();

// The version a Vortelan executable carries, read from its bytes; empty when
// it carries none (not a Vortelan).
QString VersaoNoExecutavel(const QByteArray &executavel);

} // namespace Funcoes
