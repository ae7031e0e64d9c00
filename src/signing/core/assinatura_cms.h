#pragma once

#include "signing/core/repositorio_de_certificados.h"

#include <QByteArray>

// The CMS value a PAdES signature carries in /Contents.
namespace Assinatura {

// DER of a ContentInfo with a detached SignedData (SubFilter
// ETSI.CAdES.detached): digest SHA-256; signed attributes contentType,
// messageDigest (= sha256DoConteudo) and signing-certificate-v2, and no
// signingTime; the certificates of the signer's chain; the signature value
// computed by the store.
QByteArray AssinaturaCadesDestacada(const QByteArray &sha256DoConteudo, const RepositorioDeCertificados &repositorio,
                                    int indice);

} // namespace Assinatura
