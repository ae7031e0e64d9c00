#pragma once

#include <QByteArray>
#include <QString>

// Ed25519 signatures of published updates. Keys travel as PEM; the public
// key also as one line, the base64 of its DER form (the PEM body), which
// fits a configuration file.
namespace Ed25519 {

struct ParDeChaves {
    QByteArray privadaPem; // PKCS#8
    QByteArray publicaPem; // SubjectPublicKeyInfo
};

ParDeChaves GerarParDeChaves();

// The one-line form of a public key given as PEM or already as that line.
// Throws Erro when the text is no Ed25519 public key.
QString ChavePublicaEmLinha(const QByteArray &publica);

// Throws Erro when the key is no Ed25519 private key.
QByteArray Assinar(const QByteArray &dados, const QByteArray &privadaPem);

// Whether `assinatura` is the signature of `dados` by the key (PEM or the
// one-line form). Throws Erro when the key itself cannot be read.
bool AssinaturaConfere(const QByteArray &dados, const QByteArray &assinatura, const QString &publica);

} // namespace Ed25519
