#pragma once

#include "admin/core/argumentos.h"

struct Configuracao;
class QTextStream;

// Runs the command of `pedido` against the configured server. Messages for
// the user go to `saida`. Throws Erro (ErroDeUso for command line mistakes).
void ExecutarComando(const Pedido &pedido, const Configuracao &configuracao, QTextStream &saida);

// Runs a command that needs no server nor configuration (the key pair);
// false when `pedido` is not one.
bool ExecutarSemServidor(const Pedido &pedido, QTextStream &saida);

// The usage text, in Portuguese.
QString TextoDeUso();
