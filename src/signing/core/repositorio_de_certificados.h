#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The user's certificate store: an NSS database ("sql:/home/ana/.pki/nssdb")
// with its soft token and any PKCS#11 modules registered in it (A3 tokens).
// Private keys never leave it: signatures are computed by NSS in place.
namespace Assinatura {

struct CertificadoDoRepositorio {
    QString titular; // subject common name
    QString emissor; // issuer common name
    QByteArray der;
};

class RepositorioDeCertificados {
public:
    // Asked at most once per store object for a token's password (the token's
    // name is given); nullopt when the user cancels. Only in the thread that
    // opened the store: elsewhere a password not given yet counts as cancelled.
    using PedirSenha = std::function<std::optional<QString>(const QString &token)>;

    // Opens the database read-only. Throws Erro with a Portuguese message
    // naming the database when it cannot be opened.
    RepositorioDeCertificados(const QString &banco, PedirSenha pedirSenha);
    ~RepositorioDeCertificados();
    RepositorioDeCertificados(const RepositorioDeCertificados &) = delete;
    RepositorioDeCertificados &operator=(const RepositorioDeCertificados &) = delete;

    // The certificates that have a private key, in a stable order (subject
    // name, issuer name, serial number), read when the store was opened.
    const QList<CertificadoDoRepositorio> &certificados() const;

    // Certificate `indice` followed by its issuers up to the root, as far as
    // the store holds them, DER.
    QList<QByteArray> cadeia(int indice) const;

    // Logs in to the token of certificate `indice` when it wants a password,
    // asking for it now, so that signing in another thread asks nothing. A
    // refused or cancelled password is kept: assinar() then fails with it.
    void entrar(int indice) const;

    // Signs `dados` with SHA-256 and the private key of certificate `indice`
    // (RSA PKCS#1 v1.5 or ECDSA, as the key is). Throws Erro on failure,
    // including a refused or cancelled password.
    QByteArray assinar(int indice, const QByteArray &dados) const;
    // DER of the AlgorithmIdentifier that assinar() produces for `indice`
    // (sha256WithRSAEncryption or ecdsa-with-SHA256), for the CMS SignerInfo.
    QByteArray algoritmoDaAssinatura(int indice) const;

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

} // namespace Assinatura
