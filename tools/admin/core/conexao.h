#pragma once

#include "base/banco_de_dados.h"

struct Configuracao;

// An open connection to `banco` on the configured server (no database when
// `banco` is empty). An unreachable server or a refused login becomes one
// Portuguese message naming the server, the user and the configuration file.
BancoDeDados Conectar(const Configuracao &configuracao, const QString &banco);
