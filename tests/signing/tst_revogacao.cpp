/*
 * Tests the collection of revocation data for a certificate chain: an OCSP answer where a usable
 * one arrives, the issuer's CRL where it does not, and a line of text for an address that failed.
 * A local HTTP responder, whose behaviour the tests switch, serves the files of a PKI generated
 * once. The PKI is created for the responder's port, so the responder starts first and must later
 * return to that same port. The collected data is read back with OpenSSL or compared with the
 * PKI's files.
 */
#include "signing/core/revogacao.h"

#include "base/erro.h"
#include "pki_de_teste.h"
#include "servidor_de_revogacao.h"
#include "processo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/ocsp.h>
#include <openssl/x509.h>

#include <atomic>
#include <future>
#include <memory>

using namespace Assinatura;

namespace {

X509 *lerCertificado(const QByteArray &der)
{
    // d2i_X509 advances the pointer it receives, hence this local one. It returns null when the
    // bytes do not parse, and the caller owns the result, to be freed with X509_free.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    return d2i_X509(nullptr, &p, der.size());
}

// The status `resposta` gives `cert`: V_OCSP_CERTSTATUS_*, or -1 when the
// response is not a successful one about it.
int estadoNaResposta(const QByteArray &resposta, const QByteArray &cert, const QByteArray &emissor)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(resposta.constData());
    std::unique_ptr<OCSP_RESPONSE, decltype(&OCSP_RESPONSE_free)> lida(d2i_OCSP_RESPONSE(nullptr, &p, resposta.size()),
                                                                       OCSP_RESPONSE_free);
    if (!lida || OCSP_response_status(lida.get()) != OCSP_RESPONSE_STATUS_SUCCESSFUL)
        return -1;
    // get1 hands over a reference of its own, which must be freed separately from the response.
    std::unique_ptr<OCSP_BASICRESP, decltype(&OCSP_BASICRESP_free)> basica(OCSP_response_get1_basic(lida.get()),
                                                                           OCSP_BASICRESP_free);
    std::unique_ptr<X509, decltype(&X509_free)> c(lerCertificado(cert), X509_free);
    std::unique_ptr<X509, decltype(&X509_free)> e(lerCertificado(emissor), X509_free);
    // An OCSP answer identifies a certificate by its serial number and by hashes of the issuer's
    // name and key, so both certificates are needed. The hash has to be the one used in the
    // answer, or the lookup finds nothing.
    std::unique_ptr<OCSP_CERTID, decltype(&OCSP_CERTID_free)> id(OCSP_cert_to_id(EVP_sha1(), c.get(), e.get()),
                                                                 OCSP_CERTID_free);
    // V_OCSP_CERTSTATUS_GOOD is 0, so -1 cannot be mistaken for a status.
    int estado = -1;
    if (!basica || !id || !OCSP_resp_find_status(basica.get(), id.get(), &estado, nullptr, nullptr, nullptr, nullptr))
        return -1;
    return estado;
}

bool crlRevoga(const QByteArray &crl, const QByteArray &cert)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(crl.constData());
    std::unique_ptr<X509_CRL, decltype(&X509_CRL_free)> lida(d2i_X509_CRL(nullptr, &p, crl.size()), X509_CRL_free);
    std::unique_ptr<X509, decltype(&X509_free)> c(lerCertificado(cert), X509_free);
    X509_REVOKED *entrada = nullptr;
    // The function gives 2 for an entry marked as removed from the CRL, so the result is compared
    // with 1 and not just tested for non-zero. `entrada` points into the CRL and must not be
    // freed.
    return lida && c && X509_CRL_get0_by_cert(lida.get(), &entrada, c.get()) == 1;
}

QByteArray lerArquivo(const QString &caminho)
{
    // A file that cannot be opened gives an empty array, which shows up as a mismatch when
    // compared with a CRL that was collected.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstRevogacao : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    ServidorDeRevogacao servidor_;
    PkiDeTeste::Pki pki_;

    // The signers and the intermediate share this address, which is why it appears twice among the
    // expected failures of one chain.
    QString ocspUrl() const { return QStringLiteral("http://127.0.0.1:%1/ocsp").arg(pki_.porta); }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta_.isValid());
        // The port has to be known before the certificates are issued, since their revocation
        // addresses contain it. The folder is handed to the responder last because the PKI must
        // exist first.
        const quint16 porta = servidor_.iniciar();
        QVERIFY(porta != 0);
        pki_ = PkiDeTeste::Criar(pasta_.path(), porta);
        QVERIFY(pki_.valida());
        servidor_.definirPasta(pki_.pasta);
    }

    // Qt Test calls this before each test and each data row, so a mode set by one does not leak
    // into the next. nadaNoArSemExcecao even leaves the responder stopped.
    void init()
    {
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp::Normal);
        servidor_.definirCrl(true);
        // Also called while the responder is already listening, as before the first test, and then
        // it has to return the current port.
        if (servidor_.iniciar(pki_.porta) != pki_.porta)
            QFAIL("the responder could not listen again on the PKI's port");
    }

    // Every certificate but the root gets its own OCSP answer, checked here
    // by reading it back; a revoked signer's answer is revocation data too.
    void respostaOcspDeCadaCertificado_data()
    {
        QTest::addColumn<QString>("signatario");
        QTest::addColumn<int>("estado");
        QTest::newRow("RSA") << "ana" << V_OCSP_CERTSTATUS_GOOD;
        QTest::newRow("EC") << "bruno" << V_OCSP_CERTSTATUS_GOOD;
        QTest::newRow("revogado") << "carlos" << V_OCSP_CERTSTATUS_REVOKED;
    }
    void respostaOcspDeCadaCertificado()
    {
        QFETCH(QString, signatario);
        QFETCH(int, estado);
        const QList<QByteArray> cadeia = pki_.cadeia(signatario);

        const DadosDeRevogacao dados = ColetarRevogacao(cadeia);

        QCOMPARE(dados.falhas, QStringList());
        QVERIFY(dados.crls.isEmpty());
        QCOMPARE(dados.respostasOcsp.size(), 2);
        // The chain is signer, intermediate, root: answer i is about cadeia[i] and is looked up
        // with cadeia[i + 1] as the issuer.
        QCOMPARE(estadoNaResposta(dados.respostasOcsp[0], cadeia[0], cadeia[1]), estado);
        QCOMPARE(estadoNaResposta(dados.respostasOcsp[1], cadeia[1], cadeia[2]), V_OCSP_CERTSTATUS_GOOD);
        // The revoked one is named, with its date, for the refusal.
        QCOMPARE(dados.revogados.size(), estado == V_OCSP_CERTSTATUS_REVOKED ? 1 : 0);
        for (const Revogacao &r : dados.revogados) {
            QCOMPARE(r.certificado, QStringLiteral("CARLOS REVOGADO"));
            // Seven days are 604,800 seconds, accepted on either side of the clock. The date only
            // has to be recent, not exact.
            QVERIFY(qAbs(r.em.secsTo(QDateTime::currentDateTimeUtc())) < 7 * 24 * 3600);
            QCOMPARE(r.fonte, QStringLiteral("o respondedor OCSP ") + ocspUrl());
        }
    }

    // Whatever is wrong with the OCSP answer, nothing of it is embedded:
    // each certificate falls back to its issuer's CRL and the address is
    // reported with the reason.
    void ocspInutilCaiNaCrl_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("HTTP 500") << int(ServidorDeRevogacao::Ocsp::Erro500) << "código HTTP 500";
        QTest::newRow("lixo") << int(ServidorDeRevogacao::Ocsp::Lixo) << "não é uma resposta OCSP";
        QTest::newRow("assinada por quem não pode")
            << int(ServidorDeRevogacao::Ocsp::AssinadaPorIntruso) << "não foi assinada pela autoridade certificadora";
        // The text repeats the 500 ms that the test passes to ColetarRevogacao, so the two must
        // change together.
        QTest::newRow("sem resposta") << int(ServidorDeRevogacao::Ocsp::Silencio) << "sem resposta em 500 ms";
    }
    void ocspInutilCaiNaCrl()
    {
        QFETCH(int, modo);
        QFETCH(QString, motivo);
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp(modo));
        // The revoked signer makes the fallback worth checking: the last line of the test finds
        // him in the intermediate's CRL.
        const QList<QByteArray> cadeia = pki_.cadeia(QStringLiteral("carlos"));

        const DadosDeRevogacao dados = ColetarRevogacao(cadeia, 500);

        QVERIFY(dados.respostasOcsp.isEmpty());
        const QString linha = QStringLiteral("Não foi possível consultar a revogação em %1: ").arg(ocspUrl());
        // Both certificates fail at the same address, and the failure is reported for each of them
        // instead of being merged.
        QCOMPARE(dados.falhas.size(), 2);
        for (const QString &falha : dados.falhas) {
            QVERIFY2(falha.startsWith(linha) && falha.contains(motivo), qPrintable(falha));
        }
        QCOMPARE(dados.crls.size(), 2);
        // crls[i] comes from the issuer of cadeia[i], the intermediate for the signer and the root
        // for the intermediate, with the bytes exactly as served.
        QCOMPARE(dados.crls[0], lerArquivo(pki_.arquivo(QStringLiteral("crl/intermediaria.crl"))));
        QCOMPARE(dados.crls[1], lerArquivo(pki_.arquivo(QStringLiteral("crl/raiz.crl"))));
        QVERIFY(crlRevoga(dados.crls[0], cadeia[0]));
    }

    void nadaNoArSemExcecao()
    {
        servidor_.parar();

        const DadosDeRevogacao dados = ColetarRevogacao(pki_.cadeia(QStringLiteral("ana")), 2000);

        QVERIFY(dados.respostasOcsp.isEmpty());
        QVERIFY(dados.crls.isEmpty());
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(pki_.porta);
        const QString modelo = QStringLiteral("Não foi possível consultar a revogação em %1: conexão recusada");
        // Failures keep the order of the attempts: OCSP and then CRL for the signer, followed by
        // the same pair for the intermediate, 2 x 2 = 4 lines.
        QCOMPARE(dados.falhas, (QStringList{modelo.arg(ocspUrl()), modelo.arg(base + "/crl/intermediaria.crl"),
                                            modelo.arg(ocspUrl()), modelo.arg(base + "/crl/raiz.crl")}));
    }

    // A collection told to stop gives up the exchange it waits on and the
    // ones still to come, instead of holding its thread for the whole wait.
    void coletaCancelada()
    {
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp::Silencio);
        servidor_.definirCrl(false);
        // Declared before `coleta` because a future from std::async waits for its thread when
        // destroyed, so the flag still exists while the thread may read it.
        std::atomic<bool> cancelar = false;
        const int pedidosAntes = servidor_.pedidosOcsp();
        auto coleta = std::async(std::launch::async, [&] {
            // 600000 ms are ten minutes, far beyond the 60 seconds allowed below, so only the
            // cancellation can end the wait in time.
            return ColetarRevogacao(pki_.cadeia(QStringLiteral("ana")), 600000, &cancelar);
        });
        // Waits until the request has reached the responder. Cancelling earlier could stop the
        // collection before any exchange had begun.
        QTRY_VERIFY(servidor_.pedidosOcsp() > pedidosAntes);
        cancelar = true;
        // Bounded only so that a broken cancellation fails instead of hanging the suite.
        QVERIFY(coleta.wait_for(std::chrono::seconds(60)) == std::future_status::ready);
        const DadosDeRevogacao dados = coleta.get();
        QVERIFY(dados.respostasOcsp.isEmpty());
        QVERIFY(dados.crls.isEmpty());
        // Exactly one request: the intermediate's, which would have come next, was never sent.
        QCOMPARE(servidor_.pedidosOcsp(), pedidosAntes + 1);
    }

    void crlRecusadaNaoEhEmbutida()
    {
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp::Erro500);
        servidor_.definirCrl(false);

        const DadosDeRevogacao dados = ColetarRevogacao(pki_.cadeia(QStringLiteral("ana")));

        QVERIFY(dados.respostasOcsp.isEmpty());
        QVERIFY(dados.crls.isEmpty());
        QCOMPARE(dados.falhas.size(), 4);
        // Entry 1 is the CRL of the signer's issuer, tried right after the signer's OCSP address.
        // The body of a 404 must not be taken for a CRL.
        QVERIFY2(dados.falhas[1].endsWith(QStringLiteral("crl/intermediaria.crl: o servidor respondeu com o código HTTP 404")),
                 qPrintable(dados.falhas[1]));
    }

    // https and ldap are named in `falhas` and never contacted; an http
    // address further down the list still serves.
    void enderecosNaoHttp()
    {
        const QString ext = pki_.arquivo(QStringLiteral("estranho.ext"));
        QFile f(ext);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A single arg fills both places marked %1. The ldap address comes before the http one, so
        // the collection has to pass over the first to reach the second.
        f.write(QStringLiteral("keyUsage = critical, digitalSignature\n"
                               "authorityInfoAccess = OCSP;URI:https://127.0.0.1:%1/ocsp\n"
                               "crlDistributionPoints = URI:ldap://127.0.0.1/cn=intermediaria, "
                               "URI:http://127.0.0.1:%1/crl/intermediaria.crl\n")
                    .arg(pki_.porta)
                    .toUtf8());
        // Closed before openssl runs, since text still in the buffer would be missing from the
        // file.
        f.close();
        // The shell is there for the pipe between the two openssl commands. Ana's key is reused
        // because only the extensions of the new certificate matter here.
        const ProcessoExecutado openssl = Executar(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("openssl req -new -key ana.key -subj /CN=ESTRANHO | openssl x509 -req -CA "
                            "intermediaria.pem -CAkey intermediaria.key -set_serial 9001 -days 30 "
                            "-extfile estranho.ext -outform DER -out estranho.der")},
            {}, QProcessEnvironment::systemEnvironment(), pki_.pasta);
        QVERIFY2(openssl.codigo == 0, qPrintable(openssl.tudo()));
        const int pedidosAntes = servidor_.pedidosOcsp();

        const DadosDeRevogacao dados = ColetarRevogacao(pki_.cadeia(QStringLiteral("estranho")));

        const QString modelo = QStringLiteral("Não foi possível consultar a revogação em %1: endereço não suportado (somente http)");
        QCOMPARE(dados.falhas, (QStringList{modelo.arg(QStringLiteral("https://127.0.0.1:%1/ocsp").arg(pki_.porta)),
                                            modelo.arg(QStringLiteral("ldap://127.0.0.1/cn=intermediaria"))}));
        QCOMPARE(dados.crls, QList<QByteArray>{lerArquivo(pki_.arquivo(QStringLiteral("crl/intermediaria.crl")))});
        QCOMPARE(dados.respostasOcsp.size(), 1); // the intermediate's, over http
        QCOMPARE(servidor_.pedidosOcsp(), pedidosAntes + 1);
    }

    // In the first chain the issuer is not a certificate. In the second it is a real one, but the
    // root did not issue Ana's certificate, the intermediate did. Both throw, whereas a network
    // failure only adds a line to `falhas`.
    void cadeiaInvalida()
    {
        QVERIFY_THROWS_EXCEPTION(Erro, ColetarRevogacao({pki_.der(QStringLiteral("ana")), QByteArray("lixo")}));
        QVERIFY_THROWS_EXCEPTION(Erro, ColetarRevogacao({pki_.der(QStringLiteral("ana")), pki_.der(QStringLiteral("raiz"))}));
    }
};

QTEST_GUILESS_MAIN(TstRevogacao)
#include "tst_revogacao.moc"
