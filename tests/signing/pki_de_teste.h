#pragma once
#include "processo.h"

#include <QFile>
#include <QList>
#include <QString>

// The throwaway PKI that pki/criar_pki.sh builds: file names and NSS stores.
namespace PkiDeTeste {

// NSS nicknames of the signers; their files are ana.*, bruno.*, carlos.*.
inline constexpr const char *Ana = "ANA PAULA SOUZA";      // RSA 2048
inline constexpr const char *Bruno = "BRUNO LIMA";         // EC P-256
inline constexpr const char *Carlos = "CARLOS REVOGADO";   // RSA, revoked
inline constexpr const char *SenhaDaLojaComSenha = "senha-teste";

struct Pki {
    QString pasta;
    quint16 porta = 0;

    bool valida() const { return !pasta.isEmpty(); }
    QString arquivo(const QString &nome) const { return pasta + u'/' + nome; }
    // All three signers and both CAs, empty password.
    QString nssdb() const { return QStringLiteral("sql:") + arquivo(QStringLiteral("nssdb")); }
    // ANA PAULA SOUZA and both CAs, password SenhaDaLojaComSenha.
    QString nssdbComSenha() const { return QStringLiteral("sql:") + arquivo(QStringLiteral("nssdb-senha")); }

    // `nome`: ana, bruno, carlos, intermediaria, raiz, ocsp-raiz, ocsp-intermediaria.
    QByteArray der(const QString &nome) const
    {
        QFile f(arquivo(nome + QStringLiteral(".der")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A signer's chain as the signing code takes it: signer, intermediate, root.
    QList<QByteArray> cadeia(const QString &signatario) const
    {
        return {der(signatario), der(QStringLiteral("intermediaria")), der(QStringLiteral("raiz"))};
    }
};

// Builds the PKI in `pasta` with every address on 127.0.0.1:`porta`. On
// failure warns with the script's output and returns an invalid Pki.
inline Pki Criar(const QString &pasta, quint16 porta)
{
    const ProcessoExecutado e = Executar(QStringLiteral(VORTELAN_CRIAR_PKI), {pasta, QString::number(porta)});
    if (e.codigo != 0) {
        qWarning("criar_pki.sh failed: %s", qPrintable(e.tudo()));
        return {};
    }
    return {pasta, porta};
}

} // namespace PkiDeTeste
