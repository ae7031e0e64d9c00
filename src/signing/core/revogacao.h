#pragma once

#include "signing/core/situacao_do_certificado.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <atomic>

// Revocation data of a certificate chain, fetched from the OCSP responders
// and CRL distribution points the certificates name (http only).
namespace Assinatura {

struct DadosDeRevogacao {
    QList<QByteArray> respostasOcsp; // DER OCSPResponse, successful ones only
    QList<QByteArray> crls;          // DER CertificateList
    QStringList falhas;              // one Portuguese line per address that did not answer usefully
    QList<Revogacao> revogados;      // certificates the answers say are revoked
};

// `cadeia`: the signer first, then its issuers (DER). For each certificate
// but the last, asks its OCSP responder (issuer taken from the chain) and,
// failing that, downloads its CRLs. A request gives up when nothing arrives
// for `esperaMs`. Never throws for a network failure: it is listed in
// `falhas`. It waits on the network in the calling thread: not the window's.
// When `cancelar` turns true it gives up what is pending within a tenth of a
// second and returns what it has.
DadosDeRevogacao ColetarRevogacao(const QList<QByteArray> &cadeia, int esperaMs = 5000,
                                  const std::atomic<bool> *cancelar = nullptr);

} // namespace Assinatura
