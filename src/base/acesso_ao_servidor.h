#pragma once

#include <QString>

// The program's "is the internet up" test: the configured server accepts a
// TCP connection within the time given.
bool ServidorAcessivel(const QString &servidor, int porta, int milissegundos = 3000);
