#pragma once

#include <QString>

namespace Funcoes {

// The program version, four numbers joined by dots, from the project VERSION.
QString VersaoDoPrograma();

} // namespace Funcoes
