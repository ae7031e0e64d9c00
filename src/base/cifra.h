#pragma once

#include <QByteArray>
#include <QString>

// Encryption of the protected server columns: AES-256-GCM under a key derived
// from the configured password. Stored as text: "v1:" and the base64 of nonce,
// ciphertext and tag. An empty column stays empty.
class CifraDeCampos {
public:
    explicit CifraDeCampos(const QString &senha);

    QString cifrar(const QString &texto) const;
    // Throws Erro when the value was not written with this password or was
    // damaged: never garbage in place of data.
    QString decifrar(const QString &armazenado) const;

private:
    QByteArray chave_;
};

// Account passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt>$<hash>", both in base64.
QString HashDeSenha(const QString &senha);
// Compares in constant time; a malformed stored hash never matches.
bool SenhaConfere(const QString &senha, const QString &hashArmazenado);
