#include "signing/core/revogacao.h"

#include "base/erro.h"
#include "base/objetos_openssl.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <openssl/ocsp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <optional>

namespace Assinatura {
namespace {

template <typename T, void (*Liberar)(T *)>
using Ptr = PtrOpenssl<T, Liberar>;

using CrlPtr = Ptr<X509_CRL, X509_CRL_free>;
using CertIdPtr = Ptr<OCSP_CERTID, OCSP_CERTID_free>;
using PedidoPtr = Ptr<OCSP_REQUEST, OCSP_REQUEST_free>;
using RespostaPtr = Ptr<OCSP_RESPONSE, OCSP_RESPONSE_free>;
using BasicaPtr = Ptr<OCSP_BASICRESP, OCSP_BASICRESP_free>;
using StorePtr = Ptr<X509_STORE, X509_STORE_free>;
// The stack only points at certificates owned elsewhere.
void liberarPilha(STACK_OF(X509) * pilha)
{
    // sk_X509_pop_free would release the certificates as well, and the X509Ptr that own them would
    // then free them a second time.
    sk_X509_free(pilha);
}
using PilhaPtr = Ptr<STACK_OF(X509), liberarPilha>;

// Seconds of clock difference tolerated between us and the responder.
constexpr long FolgaDoRelogio = 300;

// The pointer borrows the array's buffer, so `der` must stay alive and unchanged while it is used.
const unsigned char *bytes(const QByteArray &der)
{
    return reinterpret_cast<const unsigned char *>(der.constData());
}

QString textoAsn1(const ASN1_STRING *s)
{
    // The length is passed because an ASN1_STRING need not end in a zero byte.
    return QString::fromUtf8(reinterpret_cast<const char *>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
}

QStringList enderecosOcsp(X509 *cert)
{
    QStringList enderecos;
    // Null when the certificate names no responder; the count is then -1, the loop does not run
    // and the list comes back empty.
    STACK_OF(OPENSSL_STRING) *lista = X509_get1_ocsp(cert);
    for (int i = 0; i < sk_OPENSSL_STRING_num(lista); ++i)
        enderecos << QString::fromUtf8(sk_OPENSSL_STRING_value(lista, i));
    // Despite its name, this is OpenSSL's release function for the X509_get1_ocsp result: it frees
    // the strings and the stack.
    X509_email_free(lista);
    return enderecos;
}

QStringList enderecosCrl(X509 *cert)
{
    QStringList enderecos;
    auto *pontos = static_cast<CRL_DIST_POINTS *>(X509_get_ext_d2i(cert, NID_crl_distribution_points, nullptr, nullptr));
    for (int i = 0; i < sk_DIST_POINT_num(pontos); ++i) {
        const DIST_POINT *ponto = sk_DIST_POINT_value(pontos, i);
        // Type 0 is a full name, a list of GENERAL_NAMEs; the other form is a name relative to the
        // CRL issuer and holds no address. A point may also lack `distpoint` altogether.
        if (!ponto->distpoint || ponto->distpoint->type != 0)
            continue;
        const GENERAL_NAMES *nomes = ponto->distpoint->name.fullname;
        for (int j = 0; j < sk_GENERAL_NAME_num(nomes); ++j) {
            const GENERAL_NAME *nome = sk_GENERAL_NAME_value(nomes, j);
            if (nome->type == GEN_URI)
                enderecos << textoAsn1(nome->d.uniformResourceIdentifier);
        }
    }
    CRL_DIST_POINTS_free(pontos);
    return enderecos;
}

// Used only when no HTTP status arrived; an answer such as 404 is reported by its code in
// transferir.
QString motivoDeRede(QNetworkReply::NetworkError erro, const QString &descricao, int esperaMs)
{
    switch (erro) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("conexão recusada");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("servidor não encontrado");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("o servidor fechou a conexão sem responder");
    // The transfer timeout ends a reply that nothing else cancels.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("sem resposta em %1 ms").arg(esperaMs);
    default:
        return QStringLiteral("falha de rede (%1)").arg(descricao);
    }
}

// Only plain http is fetched: the addresses certificates name are meant to
// be read without trusting anything first.
bool suportado(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1StringView("http") && !url.host().isEmpty();
}

// One HTTP exchange through `rede`, a POST when `corpo` is given. Returns the
// body of a 200 answer, never empty; otherwise fills `motivo`. Waits in a
// local event loop of the calling thread, which `rede` lives in.
QByteArray transferir(QNetworkAccessManager &rede, const QUrl &url, const QByteArray *corpo, QString *motivo,
                      const std::atomic<bool> *cancelar)
{
    if (!suportado(url)) {
        *motivo = QStringLiteral("endereço não suportado (somente http)");
        return {};
    }
    QNetworkRequest pedido(url);
    // Deleted on return; otherwise the reply would stay with the manager until the whole
    // collection ends.
    std::unique_ptr<QNetworkReply> resposta;
    if (corpo) {
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/ocsp-request"));
        resposta.reset(rede.post(pedido, *corpo));
    } else {
        resposta.reset(rede.get(pedido));
    }
    QEventLoop laco;
    QObject::connect(resposta.get(), &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // The manager's transfer timeout ends a silent exchange; this guard also
    // ends one it would not (a cancelled collection, a reply stuck past its
    // time) so that the thread is never held.
    QElapsedTimer relogio;
    relogio.start();
    QTimer vigia;
    vigia.setInterval(100);
    bool desistiu = false;
    QObject::connect(&vigia, &QTimer::timeout, &laco, [&] {
        if (resposta->isFinished()) {
            // With a wait of 5000 ms, the first tick after 6000 ms ends the exchange. The cancel
            // flag is read at each tick, so it takes effect within about 100 ms.
            laco.quit();
        } else if ((cancelar && cancelar->load()) || relogio.elapsed() > rede.transferTimeout() + 1000) {
            // Not waiting for the reply to confirm the abort: the loop ends here.
            desistiu = true;
            // abort() can mark the reply finished, so `desistiu` is set first: without it the
            // aborted exchange would be read below as an answer.
            resposta->abort();
            laco.quit();
        }
    });
    // A reply that has already finished may have emitted its signal before the connection was
    // made, and the loop would then have nothing to end it.
    if (!resposta->isFinished()) {
        vigia.start();
        laco.exec();
    }
    if (desistiu || !resposta->isFinished()) {
        *motivo = cancelar && cancelar->load()
                      ? QStringLiteral("consulta interrompida")
                      : QStringLiteral("sem resposta em %1 ms").arg(rede.transferTimeout());
        return {};
    }

    // Without an HTTP answer the attribute is missing and toInt() gives 0. Qt also sets an error
    // for a 404, so testing for 0 lets that case report its code.
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 && resposta->error() != QNetworkReply::NoError) {
        *motivo = motivoDeRede(resposta->error(), resposta->errorString(), rede.transferTimeout());
    } else if (status != 200) {
        *motivo = QStringLiteral("o servidor respondeu com o código HTTP %1").arg(status);
    } else {
        const QByteArray recebido = resposta->readAll();
        // An empty body has to become a failure here, since callers take an empty result to mean
        // that `motivo` was filled.
        if (!recebido.isEmpty())
            return recebido;
        *motivo = QStringLiteral("o servidor respondeu sem conteúdo");
    }
    return {};
}

// The DER response when the responder at `url` vouches, in a response that
// verifies against `emissor`, for the current status of `cert`.
QByteArray consultarOcsp(QNetworkAccessManager &rede, X509 *cert, X509 *emissor, STACK_OF(X509) * cadeia,
                         const QUrl &url, QString *motivo, std::optional<QDateTime> *revogadoEm,
                         const std::atomic<bool> *cancelar)
{
    CertIdPtr id(OCSP_cert_to_id(EVP_sha1(), cert, emissor));
    PedidoPtr pedido(OCSP_REQUEST_new());
    // Starting from null makes i2d_OCSP_REQUEST allocate the buffer, which is copied into `corpo`
    // and then released.
    unsigned char *der = nullptr;
    int tamanho = 0;
    // The request takes ownership of the id it is given, so it gets a duplicate; `id` is needed
    // again to find the certificate's entry in the response. The null nonce with length -1 asks
    // OpenSSL for a random one of default length.
    if (!id || !pedido || !OCSP_request_add0_id(pedido.get(), OCSP_CERTID_dup(id.get()))
        || !OCSP_request_add1_nonce(pedido.get(), nullptr, -1)
        || (tamanho = i2d_OCSP_REQUEST(pedido.get(), &der)) <= 0) {
        throw Erro(QStringLiteral("Não foi possível montar a consulta OCSP do certificado \"%1\".")
                       .arg(NomeDoTitular(cert)));
    }
    const QByteArray corpo(reinterpret_cast<const char *>(der), tamanho);
    OPENSSL_free(der);

    const QByteArray recebida = transferir(rede, url, &corpo, motivo, cancelar);
    if (recebida.isEmpty())
        return {};
    const unsigned char *p = bytes(recebida);
    RespostaPtr resposta(d2i_OCSP_RESPONSE(nullptr, &p, recebida.size()));
    // The parser moves `p` past what it read. If a 1200-byte body holds a structure of 1190 bytes,
    // `p` stops 10 bytes short of the end and the body is refused.
    if (!resposta || p != bytes(recebida) + recebida.size()) {
        *motivo = QStringLiteral("a resposta não é uma resposta OCSP válida");
        return {};
    }
    // This is the status of the exchange, not of the certificate: a responder that answers "try
    // later" sends code 3 and no certificate status.
    const int situacao = OCSP_response_status(resposta.get());
    if (situacao != OCSP_RESPONSE_STATUS_SUCCESSFUL) {
        *motivo = QStringLiteral("o respondedor recusou a consulta (código %1)").arg(situacao);
        return {};
    }
    BasicaPtr basica(OCSP_response_get1_basic(resposta.get()));
    if (!basica) {
        *motivo = QStringLiteral("a resposta não é uma resposta OCSP válida");
        return {};
    }
    // A response without our nonce may be a cached one, which is acceptable;
    // a different nonce answers someone else's request.
    if (OCSP_check_nonce(pedido.get(), basica.get()) == 0) {
        *motivo = QStringLiteral("a resposta não corresponde à consulta feita");
        return {};
    }
    // Only the issuer is trusted: the response must be signed by it or by a
    // responder it certified for OCSP signing.
    StorePtr confiaveis(X509_STORE_new());
    // The issuer is often an intermediate authority. The partial chain flag lets verification stop
    // at it; without the flag OpenSSL would look for a self-signed root, which this store may not
    // hold.
    if (!confiaveis || !X509_STORE_add_cert(confiaveis.get(), emissor)
        || !X509_STORE_set_flags(confiaveis.get(), X509_V_FLAG_PARTIAL_CHAIN)) {
        throw Erro(QStringLiteral("Não foi possível preparar a verificação da resposta OCSP."));
    }
    // `cadeia` only supplies candidate certificates for finding the signer; trust comes from the
    // store. Zero and negative results both count as failure.
    if (OCSP_basic_verify(basica.get(), cadeia, confiaveis.get(), 0) <= 0) {
        *motivo = QStringLiteral(
            "a resposta não foi assinada pela autoridade certificadora nem por um respondedor autorizado por ela");
        return {};
    }
    int estado = 0;
    ASN1_GENERALIZEDTIME *revogada = nullptr;
    ASN1_GENERALIZEDTIME *emitidaEm = nullptr;
    ASN1_GENERALIZEDTIME *proxima = nullptr;
    // The dates returned point into `basica`, which must outlive their use below. `revogada` is
    // filled only for a revoked certificate.
    if (!OCSP_resp_find_status(basica.get(), id.get(), &estado, nullptr, &revogada, &emitidaEm, &proxima)) {
        *motivo = QStringLiteral("a resposta não trata deste certificado");
        return {};
    }
    // Treated as a failure, so that the caller goes on to the next responder or to the CRLs.
    if (estado == V_OCSP_CERTSTATUS_UNKNOWN) {
        *motivo = QStringLiteral("o respondedor não conhece este certificado");
        return {};
    }
    // With 300 seconds of tolerance, a response issued at 10:04 is accepted when our clock says
    // 10:00, and one due for renewal at 10:00 is accepted until 10:05. The -1 sets no limit on its
    // age.
    if (!OCSP_check_validity(emitidaEm, proxima, FolgaDoRelogio, -1)) {
        *motivo = QStringLiteral("a resposta está fora do prazo de validade");
        return {};
    }
    // The optional becomes set even if the date is unreadable, so the revocation itself is not
    // lost.
    if (estado == V_OCSP_CERTSTATUS_REVOKED)
        *revogadoEm = DataDoAsn1(revogada);
    return recebida;
}

// The DER CRL at `url` when `emissor` signed it and it is still current;
// `revogadoEm` gets the date it lists `cert` with, if it does.
QByteArray baixarCrl(QNetworkAccessManager &rede, X509 *cert, X509 *emissor, const QUrl &url, QString *motivo,
                     std::optional<QDateTime> *revogadoEm, const std::atomic<bool> *cancelar)
{
    const QByteArray recebida = transferir(rede, url, nullptr, motivo, cancelar);
    if (recebida.isEmpty())
        return {};
    const unsigned char *p = bytes(recebida);
    CrlPtr crl(d2i_X509_CRL(nullptr, &p, recebida.size()));
    if (!crl || p != bytes(recebida) + recebida.size()) {
        *motivo = QStringLiteral("o arquivo recebido não é uma lista de certificados revogados");
        return {};
    }
    // The names are compared first, then the signature. X509_CRL_verify gives 0 for a bad
    // signature and a negative value for an error, so only 1 passes.
    if (X509_NAME_cmp(X509_CRL_get_issuer(crl.get()), X509_get_subject_name(emissor)) != 0
        || X509_CRL_verify(crl.get(), X509_get0_pubkey(emissor)) != 1) {
        *motivo = QStringLiteral("a lista de revogação não foi assinada pela autoridade certificadora");
        return {};
    }
    const ASN1_TIME *proxima = X509_CRL_get0_nextUpdate(crl.get());
    // The next update is optional in a CRL; a list without one skips this check.
    if (proxima && X509_cmp_current_time(proxima) < 0) {
        *motivo = QStringLiteral("a lista de revogação está vencida");
        return {};
    }
    X509_REVOKED *entrada = nullptr;
    // A result of 2 means an entry that takes the certificate off the list (removeFromCRL), so
    // only 1 counts as revoked.
    if (X509_CRL_get0_by_cert(crl.get(), &entrada, cert) == 1)
        *revogadoEm = DataDoAsn1(X509_REVOKED_get0_revocationDate(entrada));
    return recebida;
}

QString falha(const QString &endereco, const QString &motivo)
{
    // Both values go in one arg() call, so a "%20" in the address is not taken for a placeholder
    // when the reason is inserted.
    return QStringLiteral("Não foi possível consultar a revogação em %1: %2").arg(endereco, motivo);
}

} // namespace

// A corrupt or misordered chain throws before any request is sent; failing to build an OCSP query
// or its trust store also throws and discards what was collected.
DadosDeRevogacao ColetarRevogacao(const QList<QByteArray> &cadeia, int esperaMs, const std::atomic<bool> *cancelar)
{
    std::vector<X509Ptr> certificados;
    // Declared after `certificados`, hence destroyed before it: the stack never outlives the
    // certificates it points at. Growing the vector moves the owners, not the X509 objects, so the
    // pointers stay valid.
    PilhaPtr pilha(sk_X509_new_null());
    for (qsizetype i = 0; i < cadeia.size(); ++i) {
        const unsigned char *p = bytes(cadeia[i]);
        X509Ptr cert(d2i_X509(nullptr, &p, cadeia[i].size()));
        if (!cert)
            throw Erro(QStringLiteral("O certificado %1 da cadeia está corrompido.").arg(i + 1));
        // The possible issuer is the first argument, the certificate it issued the second. This
        // compares names and extensions but does not verify the signature.
        if (i > 0 && X509_check_issued(cert.get(), certificados.back().get()) != X509_V_OK) {
            throw Erro(QStringLiteral("A cadeia de certificados está fora de ordem: \"%1\" não emitiu \"%2\".")
                           .arg(NomeDoTitular(cert.get()), NomeDoTitular(certificados.back().get())));
        }
        sk_X509_push(pilha.get(), cert.get());
        certificados.push_back(std::move(cert));
    }

    // This thread's own manager: one lives in the thread that uses it.
    QNetworkAccessManager rede;
    // transferir reads this value back for its guard and its messages, so it must be set before
    // the first request.
    rede.setTransferTimeout(esperaMs);
    DadosDeRevogacao dados;
    QSet<QString> crlsConsultadas;
    const auto cancelada = [cancelar] { return cancelar && cancelar->load(); };
    // The last certificate has no issuer after it to check an answer with: a chain of three asks
    // about 0 and 1. Writing `i + 1 <` also keeps an empty chain from wrapping an unsigned `size()
    // - 1`.
    for (size_t i = 0; i + 1 < certificados.size() && !cancelada(); ++i) {
        X509 *cert = certificados[i].get();
        X509 *emissor = certificados[i + 1].get();
        const QStringList ocsp = enderecosOcsp(cert);
        const QStringList crls = enderecosCrl(cert);
        if (ocsp.isEmpty() && crls.isEmpty()) {
            dados.falhas << QStringLiteral("O certificado \"%1\" não informa onde consultar a revogação.")
                                .arg(NomeDoTitular(cert));
            continue;
        }

        bool respondido = false;
        for (const QString &endereco : ocsp) {
            if (cancelada())
                break;
            const QUrl url(endereco);
            QString motivo;
            std::optional<QDateTime> revogadoEm;
            const QByteArray resposta = consultarOcsp(rede, cert, emissor, pilha.get(), url, &motivo, &revogadoEm, cancelar);
            if (!resposta.isEmpty()) {
                dados.respostasOcsp << resposta;
                if (revogadoEm) {
                    dados.revogados << Revogacao{NomeDoTitular(cert), *revogadoEm,
                                                 QStringLiteral("o respondedor OCSP %1").arg(endereco)};
                }
                // A revoked answer settles the matter as much as a good one, so neither another
                // responder nor a CRL is tried.
                respondido = true;
                break;
            }
            // Kept even if a later address answers: with two responders where only the second
            // works, the result has one failure and one response.
            dados.falhas << falha(endereco, motivo);
        }
        if (respondido)
            continue;

        for (const QString &endereco : crls) {
            if (cancelada())
                break;
            if (crlsConsultadas.contains(endereco))
                continue;
            crlsConsultadas.insert(endereco);
            const QUrl url(endereco);
            QString motivo;
            std::optional<QDateTime> revogadoEm;
            const QByteArray crl = baixarCrl(rede, cert, emissor, url, &motivo, &revogadoEm, cancelar);
            if (crl.isEmpty()) {
                dados.falhas << falha(endereco, motivo);
                continue;
            }
            dados.crls << crl;
            if (revogadoEm) {
                dados.revogados << Revogacao{NomeDoTitular(cert), *revogadoEm,
                                             QStringLiteral("a lista de revogação %1").arg(endereco)};
            }
            // One usable list is enough; the remaining addresses are tried only after a failure.
            break;
        }
    }
    return dados;
}

} // namespace Assinatura
