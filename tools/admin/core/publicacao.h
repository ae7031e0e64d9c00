#pragma once

#include <QString>

// The update key pair of the notary's office: the private key signs what is
// published, the public one goes into every presenter's configuration
// (atualizacao/chave_publica). Writes both PEM files, the private one
// readable only by its owner; an existing file is never replaced. Answers
// the public key in the one-line form of the configuration. Throws Erro.
QString GerarChavesDeAtualizacao(const QString &privada, const QString &publica);

// Writes into `pasta` the update package of `executavel`: "Vortelan.zip",
// one zlib stream of it, and "Vortelan.zip.sig", the Ed25519 signature of
// those bytes by the private key, each through a temporary file renamed into
// place. Refuses an executable that carries another version than `versao`.
// Answers the version it carries (empty for one that carries none). Throws Erro.
QString PublicarExecutavel(const QString &executavel, const QString &versao, const QString &chavePrivada,
                           const QString &pasta);
