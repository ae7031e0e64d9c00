#pragma once

#include "admin/core/argumentos.h"

#include <QStringList>

class BancoDeDados;
class CifraDeCampos;

// Adds an account from "--Coluna valor" options, with its server account;
// --Usuario and --Senha are required and the login name must be new. Returns
// the row key.
qint64 CriarConta(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Opcao> &opcoes);

// Changes only the columns given for the account whose login name is exactly
// --Usuario (a new --Senha also on its server account). Throws Erro when
// there is no such account.
void AtualizarConta(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Opcao> &opcoes);

// Removes the account of --Usuario and its server account.
void RemoverConta(BancoDeDados &banco, const QList<Opcao> &opcoes);

// Gives every account made before presenters had server accounts one, with
// a one-time password (also its new password hash). Returns "name: password"
// for each, for the notary to hand over.
QStringList MigrarContas(BancoDeDados &banco, const CifraDeCampos &cifra);
