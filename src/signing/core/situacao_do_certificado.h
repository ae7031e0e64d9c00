#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct asn1_string_st; // OpenSSL's ASN1_TIME
struct x509_st;        // OpenSSL's X509

// Whether a certificate can sign: its validity period and what the
// revocation data says of it, in the words the signing windows show.
namespace Assinatura {

// A certificate of the chain that the revocation data says is revoked.
struct Revogacao {
    QString certificado; // its subject's common name
    QDateTime em;        // when it was revoked (UTC)
    QString fonte;       // "o respondedor OCSP <url>" or "a lista de revogação <url>"
};

struct PeriodoDeValidade {
    QDateTime inicio, fim; // UTC
};

// A certificate or revocation time in UTC; invalid when unreadable.
QDateTime DataDoAsn1(const asn1_string_st *tempo);

// The subject's common name, "(sem nome)" without one.
QString NomeDoTitular(x509_st *certificado);

// Throws Erro when `der` is no certificate.
PeriodoDeValidade ValidadeDe(const QByteArray &der);
QString TitularDe(const QByteArray &der);

// Beside the certificate in the list: "válido até 14/12/2036", "vencido em
// ...", "válido a partir de ..." or "revogado em ...".
QString SituacaoNaLista(const QByteArray &der, const QDateTime &agora, const std::optional<Revogacao> &revogacao);

// Throws Erro, with the certificate and the date, when a certificate of the
// chain is expired or not yet valid at `momento`: every verifier would
// refuse the signature.
void ConferirValidade(const QList<QByteArray> &cadeia, const QDateTime &momento);
// Throws Erro naming the first revoked certificate, its date and the source.
void ConferirRevogacao(const QList<Revogacao> &revogados);

} // namespace Assinatura
