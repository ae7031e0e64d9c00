#pragma once

#include "admin/core/argumentos.h"

#include <optional>

struct Configuracao;
class QTextStream;

// Runs the command of `pedido` against the configured server. Messages for
// the user go to `saida`. Throws Erro (ErroDeUso for command line mistakes).
void ExecutarComando(const Pedido &pedido, const Configuracao &configuracao, QTextStream &saida);

// Runs a command that needs no server nor configuration (the key pair, the
// file check) and answers its exit code; nullopt when `pedido` is not one.
std::optional<int> ExecutarSemServidor(const Pedido &pedido, QTextStream &saida, QTextStream &erros);

// The usage text, in Portuguese.
QString TextoDeUso();
