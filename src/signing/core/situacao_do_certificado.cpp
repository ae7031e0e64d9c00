#include "signing/core/situacao_do_certificado.h"

#include "base/erro.h"
#include "base/objetos_openssl.h"

#include <openssl/asn1.h>
#include <openssl/x509.h>

#include <ctime>

namespace Assinatura {
namespace {

X509Ptr Ler(const QByteArray &der)
{
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    X509Ptr cert(d2i_X509(nullptr, &p, der.size()));
    if (!cert)
        throw Erro(QStringLiteral("O certificado está corrompido."));
    return cert;
}

QString Dia(const QDateTime &quando)
{
    // The local day may differ from the UTC one: 14/12/2036 01:00 UTC is shown as 13/12/2036 at
    // UTC-3.
    return quando.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

QString DiaEHora(const QDateTime &quando)
{
    // The quotes keep "às" literal; unquoted, its "s" would be replaced by the seconds.
    return quando.toLocalTime().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm"));
}

} // namespace

QDateTime DataDoAsn1(const asn1_string_st *tempo)
{
    std::tm tm{};
    // The null test matters: ASN1_TIME_to_tm fills in the current time when given null.
    if (!tempo || ASN1_TIME_to_tm(tempo, &tm) != 1)
        return {};
    // `tm` counts years from 1900 and months from 0, so December 2036 arrives as 136 and 11.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

PeriodoDeValidade ValidadeDe(const QByteArray &der)
{
    const X509Ptr cert = Ler(der);
    return {DataDoAsn1(X509_get0_notBefore(cert.get())), DataDoAsn1(X509_get0_notAfter(cert.get()))};
}

QString NomeDoTitular(X509 *cert)
{
    const X509_NAME *nome = X509_get_subject_name(cert);
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    unsigned char *utf8 = nullptr;
    // A missing common name and a failed conversion both end as -1. An empty name gives 0 and is
    // returned as empty text.
    const int n = i < 0 ? -1 : ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
    if (n < 0)
        return QStringLiteral("(sem nome)");
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return texto;
}

QString TitularDe(const QByteArray &der)
{
    return NomeDoTitular(Ler(der).get());
}

QString SituacaoNaLista(const QByteArray &der, const QDateTime &agora, const std::optional<Revogacao> &revogacao)
{
    // Revocation outranks the dates, and the certificate is not even parsed in that case.
    if (revogacao)
        return QStringLiteral("revogado em %1").arg(Dia(revogacao->em));
    const PeriodoDeValidade validade = ValidadeDe(der);
    // Both limits are inclusive: at exactly `fim` the certificate still counts as valid.
    if (validade.fim.isValid() && agora > validade.fim)
        return QStringLiteral("vencido em %1").arg(Dia(validade.fim));
    if (validade.inicio.isValid() && agora < validade.inicio)
        return QStringLiteral("válido a partir de %1").arg(Dia(validade.inicio));
    return QStringLiteral("válido até %1").arg(Dia(validade.fim));
}

void ConferirValidade(const QList<QByteArray> &cadeia, const QDateTime &momento)
{
    for (const QByteArray &der : cadeia) {
        const PeriodoDeValidade validade = ValidadeDe(der);
        // Tested before the comparisons, which mean nothing with an unreadable date.
        if (!validade.inicio.isValid() || !validade.fim.isValid())
            throw Erro(QStringLiteral("O certificado \"%1\" não informa seu prazo de validade; o documento não foi "
                                      "assinado.")
                           .arg(TitularDe(der)));
        if (momento > validade.fim)
            throw Erro(QStringLiteral("O certificado \"%1\" venceu em %2 e não pode mais assinar; o documento não foi "
                                      "assinado.")
                           .arg(TitularDe(der), DiaEHora(validade.fim)));
        if (momento < validade.inicio)
            throw Erro(QStringLiteral("O certificado \"%1\" só é válido a partir de %2; o documento não foi assinado.")
                           .arg(TitularDe(der), DiaEHora(validade.inicio)));
    }
}

void ConferirRevogacao(const QList<Revogacao> &revogados)
{
    if (revogados.isEmpty())
        return;
    // ColetarRevogacao adds entries in chain order, so a revoked signer is named ahead of a
    // revoked issuer.
    const Revogacao &r = revogados.first();
    throw Erro(QStringLiteral("O certificado \"%1\" foi revogado em %2, segundo %3. Uma assinatura feita com ele "
                              "seria recusada por quem a verificar; o documento não foi assinado.")
                   .arg(r.certificado, DiaEHora(r.em), r.fonte));
}

} // namespace Assinatura
