#pragma once

#include "admin/core/argumentos.h"

class BancoDeDados;
class CifraDeCampos;

// Adds an account from "--Coluna valor" options; --Usuario and --Senha are
// required and the login name must be new. Returns the row key.
qint64 CriarConta(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Opcao> &opcoes);

// Changes only the columns given for the account whose login name is exactly
// --Usuario. Throws Erro when there is no such account.
void AtualizarConta(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Opcao> &opcoes);
