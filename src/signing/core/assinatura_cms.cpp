#include "signing/core/assinatura_cms.h"

#include "base/erro.h"
#include "signing/core/der.h"

#include <QCryptographicHash>

namespace Assinatura {

namespace {

const char *const IdData = "1.2.840.113549.1.7.1";
const char *const IdSignedData = "1.2.840.113549.1.7.2";
const char *const IdSha256 = "2.16.840.1.101.3.4.2.1";
const char *const IdContentType = "1.2.840.113549.1.9.3";
const char *const IdMessageDigest = "1.2.840.113549.1.9.4";
const char *const IdSigningCertificateV2 = "1.2.840.113549.1.9.16.2.47";

QByteArray Atributo(const char *tipo, const QByteArray &valor)
{
    return Der::Sequencia({Der::Oid(tipo), Der::ConjuntoDe({valor})});
}

// Whole encodings of the issuer Name and the serial number INTEGER.
struct EmissorESerie {
    QByteArray emissor;
    QByteArray serie;
};

EmissorESerie LerEmissorESerie(const QByteArray &certificado)
{
    // Certificate: SEQUENCE { TBSCertificate: SEQUENCE { [0] version
    // (absent in v1), serialNumber, signature, issuer, ... }, ... }
    const Der::Lido externo = Der::Ler(certificado);
    const QList<Der::Lido> partes = Der::Filhos(externo.conteudo);
    const QList<Der::Lido> tbs = partes.isEmpty() ? QList<Der::Lido>() : Der::Filhos(partes[0].conteudo);
    const int serie = !tbs.isEmpty() && tbs[0].etiqueta == 0xA0 ? 1 : 0;
    if (externo.etiqueta != Der::Etiqueta::Sequencia || tbs.size() < serie + 3
        || tbs[serie].etiqueta != Der::Etiqueta::Inteiro || tbs[serie + 2].etiqueta != Der::Etiqueta::Sequencia)
        throw Erro(QStringLiteral("O certificado do signatário está mal formado."));
    return {tbs[serie + 2].inteiro, tbs[serie].inteiro};
}

} // namespace

QByteArray AssinaturaCadesDestacada(const QByteArray &sha256DoConteudo, const RepositorioDeCertificados &repositorio,
                                    int indice)
{
    if (sha256DoConteudo.size() != 32)
        throw Erro(
            QStringLiteral("Resumo SHA-256 do documento com %1 bytes em vez de 32.").arg(sha256DoConteudo.size()));
    const QList<QByteArray> cadeia = repositorio.cadeia(indice);
    const QByteArray &certificado = cadeia.first();
    const EmissorESerie sid = LerEmissorESerie(certificado);
    const QByteArray sha256 = Der::Sequencia({Der::Oid(IdSha256)});

    // ESSCertIDv2 { certHash, issuerSerial { GeneralNames { [4] directoryName }, serial } };
    // its hashAlgorithm is left out, SHA-256 being the DEFAULT that DER omits.
    const QByteArray essCertIdV2 = Der::Sequencia({
        Der::CadeiaDeOctetos(QCryptographicHash::hash(certificado, QCryptographicHash::Sha256)),
        Der::Sequencia({Der::Sequencia({Der::Contexto(4, sid.emissor)}), sid.serie}),
    });
    // No signingTime: the time a PAdES signature claims is the PDF's /M.
    const QByteArray atributosAssinados = Der::ConjuntoDe({
        Atributo(IdContentType, Der::Oid(IdData)),
        Atributo(IdMessageDigest, Der::CadeiaDeOctetos(sha256DoConteudo)),
        Atributo(IdSigningCertificateV2, Der::Sequencia({Der::Sequencia({essCertIdV2})})),
    });
    // The signature covers the attributes encoded as a SET; SignerInfo
    // carries the same contents under [0] IMPLICIT.
    const QByteArray assinatura = repositorio.assinar(indice, atributosAssinados);
    const QByteArray signerInfo = Der::Sequencia({
        Der::Inteiro(1),
        Der::Sequencia({sid.emissor, sid.serie}),
        sha256,
        Der::Contexto(0, Der::Ler(atributosAssinados).conteudo),
        repositorio.algoritmoDaAssinatura(indice),
        Der::CadeiaDeOctetos(assinatura),
    });
    const QByteArray signedData = Der::Sequencia({
        Der::Inteiro(1),
        Der::ConjuntoDe({sha256}),
        Der::Sequencia({Der::Oid(IdData)}), // detached: no eContent
        Der::Contexto(0, cadeia.join()),    // the signer first
        Der::ConjuntoDe({signerInfo}),
    });
    return Der::Sequencia({Der::Oid(IdSignedData), Der::Contexto(0, signedData)});
}

} // namespace Assinatura
