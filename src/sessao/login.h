#pragma once

#include "sessao/contas.h"

#include <optional>

// The outcome of a login attempt on the rows found for the typed name.
enum class ResultadoLogin {
    Aceito,
    ContaDesativada, // inactive account, or no account of that name
    Recusado,        // active account, wrong password or name in another case
};

struct TentativaDeLogin {
    ResultadoLogin resultado;
    std::optional<Conta> conta; // the account, when accepted
};

// The row of the typed password among those found (the first when none has
// it); accepted when its name and password equal the typed ones exactly and
// the account is active.
TentativaDeLogin AvaliarLogin(const QList<Conta> &encontradas, const QString &usuario, const QString &senha);

QString MensagemContaDesativada();
QString MensagemSemConexao();
QString MensagemFalhaDeConexao();
