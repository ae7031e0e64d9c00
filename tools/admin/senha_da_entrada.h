#pragma once

#include <QString>

// One line of standard input, for "--Senha -", so the password never shows in
// the process list. At a terminal it asks for it without echoing.
QString LerSenhaDaEntrada();
