#pragma once

#include <QString>

class BancoDeDados;

// Each presenter reaches the server with a server account of their own,
// authenticated by the server (ed25519), over TLS, and without any privilege
// on a table: their account row through a view, their counters through
// routines, both limited to the row of the connected user. Reading the
// published versions and the manuals needs no secret: a public read-only
// account does it.
namespace AcessoDosApresentantes {

inline const QString Papel = QStringLiteral("vortelan_apresentante");
inline const QString Publico = QStringLiteral("vortelan_publico");

// The views, routines, role and public account; repeatable. `contas` and
// `versoes` are the quoted database names.
void Criar(BancoDeDados &servidor, const QString &contas, const QString &versoes);

// Throws Erro for a login name the server cannot take as a presenter's
// account (empty, too long, or the name of one of the program's own accounts).
void ConferirNome(const QString &usuario);

bool UsuarioExiste(BancoDeDados &servidor, const QString &usuario);
// Creates the presenter's server account with `senha`, or sets that password
// when it exists.
void DefinirUsuario(BancoDeDados &servidor, const QString &usuario, const QString &senha);
void TrocarSenha(BancoDeDados &servidor, const QString &usuario, const QString &senha);
void RemoverUsuario(BancoDeDados &servidor, const QString &usuario);

} // namespace AcessoDosApresentantes
