#pragma once

#include "signing/core/repositorio_de_certificados.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

// One PAdES signature, from the original bytes to the signed ones.
namespace Assinatura {

struct OpcoesDeAssinatura {
    QString autor;  // subject common name of the chosen certificate
    QString motivo; // "<none>" gives a signature without reason
    bool invisivel = false;
    bool todasAsPaginas = false;
    bool segundoAssinante = false;
    bool semRevogacao = false; // no OCSP/CRL collected nor embedded
};

struct ResultadoDaAssinatura {
    QByteArray pdf;
    QStringList avisos; // revocation addresses that did not answer, for the status line
};

// Signs with certificate `indice` of the store at `momento`. Throws
// FalhaDoPdf (encrypted, changes forbidden, unreadable) or Erro (among them a
// certificate of the chain expired, not yet valid or revoked).
ResultadoDaAssinatura AssinarPdf(const QByteArray &original, const RepositorioDeCertificados &repositorio, int indice,
                                 const OpcoesDeAssinatura &opcoes, const QDateTime &momento);

} // namespace Assinatura
