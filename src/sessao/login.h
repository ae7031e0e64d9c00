#pragma once

#include "sessao/contas.h"

#include <optional>

struct ConexaoAoServidor;

// The outcome of a login attempt.
enum class ResultadoLogin {
    Aceito,
    ContaDesativada, // inactive account, or a server login with no account row
    Recusado,        // wrong password or unknown name: the server does not tell which
};

struct TentativaDeLogin {
    ResultadoLogin resultado;
    std::optional<Conta> conta; // the account, when accepted
};

// The outcome for the account row a successful server login reached.
TentativaDeLogin AvaliarConta(const std::optional<Conta> &conta);

// Logs in to the central server as `usuario` with `senha` (the server checks
// the password) and reads the account row of that login. `servidor` is the
// connection to the accounts database; its login is replaced by the typed
// one. Throws ErroDeBanco for anything but a refused login.
TentativaDeLogin EntrarNoServidor(const ConexaoAoServidor &servidor, const QString &usuario, const QString &senha);

QString MensagemContaDesativada();
QString MensagemSemConexao();
QString MensagemFalhaDeConexao();
