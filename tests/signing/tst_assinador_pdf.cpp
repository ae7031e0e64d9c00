// One signature from the original bytes to the signed file: the CMS from the
// store, the revocation data from the responders of the test PKI in the DSS,
// checked with pdfsig and read back with qpdf.
#include "documentos_de_teste.h"
#include "pki_de_teste.h"
#include "servidor_de_revogacao.h"
#include "signing/core/assinador_pdf.h"
#include "signing/core/pdf_em_assinatura.h"
#include "signing/core/situacao_do_certificado.h"
#include "base/erro.h"

#include <qpdf/QPDF.hh>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <future>

using namespace Assinatura;
using namespace DocumentosDeTeste;

namespace {

struct Dss {
    bool existe = false;
    int certificados = 0, ocsps = 0, crls = 0;
};

Dss LerDss(const QByteArray &pdf)
{
    QPDF documento;
    documento.processMemoryFile("assinado", pdf.constData(), size_t(pdf.size()));
    QPDFObjectHandle dss = documento.getRoot().getKey("/DSS");
    if (!dss.isDictionary())
        return {};
    const auto tamanho = [&dss](const char *chave) {
        QPDFObjectHandle lista = dss.getKey(chave);
        return lista.isArray() ? lista.getArrayNItems() : 0;
    };
    return {true, tamanho("/Certs"), tamanho("/OCSPs"), tamanho("/CRLs")};
}

OpcoesDeAssinatura Opcoes(const QString &motivo = QStringLiteral("Autor do documento."))
{
    OpcoesDeAssinatura o;
    o.autor = QString::fromLatin1(PkiDeTeste::Ana);
    o.motivo = motivo;
    return o;
}

} // namespace

class TstAssinadorPdf : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    ServidorDeRevogacao servidor_;
    PkiDeTeste::Pki pki_;
    QByteArray original_;
    std::unique_ptr<RepositorioDeCertificados> repositorio_;

    QString gravado(const QString &nome, const QByteArray &pdf)
    {
        const QString caminho = pasta_.filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
            return {};
        return caminho;
    }

private slots:
    void initTestCase()
    {
        const quint16 porta = servidor_.iniciar();
        QVERIFY(porta != 0);
        pki_ = PkiDeTeste::Criar(pasta_.filePath(QStringLiteral("pki")), porta);
        QVERIFY(pki_.valida());
        servidor_.definirPasta(pki_.pasta);
        const QString documento = pasta_.filePath(QStringLiteral("carta.pdf"));
        QVERIFY(CriarPdf(documento, 2));
        original_ = Ler(documento);
        repositorio_ = std::make_unique<RepositorioDeCertificados>(pki_.nssdb(), RepositorioDeCertificados::PedirSenha());
        QCOMPARE(repositorio_->certificados().value(0).titular, QString::fromLatin1(PkiDeTeste::Ana));
    }

    void init()
    {
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp::Normal);
        servidor_.definirCrl(true);
    }

    // The OCSP answers for the signer and its CA go into the DSS, with the
    // chain; the signature is valid and its reason stored.
    void assinaComRevogacao()
    {
        const ResultadoDaAssinatura r =
            AssinarPdf(original_, *repositorio_, 0, Opcoes(), QDateTime::currentDateTimeUtc());
        QVERIFY(r.pdf.startsWith(original_));
        QCOMPARE(r.avisos, QStringList());
        const QString assinado = gravado(QStringLiteral("com_revogacao.pdf"), r.pdf);
        const QString saida = Pdfsig(assinado, pki_.nssdb());
        QVERIFY2(saida.contains(QStringLiteral("Signature Type: ETSI.CAdES.detached")), qPrintable(saida));
        QVERIFY2(saida.contains(QStringLiteral("Signature Validation: Signature is Valid.")), qPrintable(saida));
        QVERIFY2(saida.contains(QStringLiteral("Signer Certificate Common Name: ANA PAULA SOUZA")), qPrintable(saida));
        QVERIFY(QpdfAceita(assinado));
        // Asked online, the responder of the test PKI vouches for the chain.
        const QString online =
            Executar(QStringLiteral("pdfsig"), {QStringLiteral("-nssdir"), pki_.nssdb(), assinado}).tudo();
        QVERIFY2(online.contains(QStringLiteral("Certificate Validation: Certificate is Trusted.")), qPrintable(online));
        QCOMPARE(MotivosDasAssinaturas(assinado), QStringList{QStringLiteral("Autor do documento.")});
        const Dss dss = LerDss(r.pdf);
        QVERIFY(dss.existe);
        QCOMPARE(dss.certificados, 3);
        QCOMPARE(dss.ocsps, 2);
        QCOMPARE(dss.crls, 0);
    }

    // A responder that does not answer does not stop the signature: the CRLs
    // stand in, and the address that failed is reported. One that takes the
    // connection and never answers is given up after the transfer timeout,
    // in the worker thread the windows sign in.
    void responderForaDoAr_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("HTTP 500") << int(ServidorDeRevogacao::Ocsp::Erro500)
                                  << "/ocsp: o servidor respondeu com o código HTTP 500";
        QTest::newRow("silêncio") << int(ServidorDeRevogacao::Ocsp::Silencio) << "/ocsp: sem resposta em 5000 ms";
    }

    void responderForaDoAr()
    {
        QFETCH(int, modo);
        QFETCH(QString, motivo);
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp(modo));
        auto assinando = std::async(std::launch::async, [this] {
            return AssinarPdf(original_, *repositorio_, 0, Opcoes(), QDateTime::currentDateTimeUtc());
        });
        const ResultadoDaAssinatura r = assinando.get();
        QCOMPARE(r.avisos.size(), 2);
        for (const QString &aviso : r.avisos)
            QVERIFY2(aviso.endsWith(motivo), qPrintable(aviso));
        const Dss dss = LerDss(r.pdf);
        QCOMPARE(dss.ocsps, 0);
        QCOMPARE(dss.crls, 2);
        const QString saida = Pdfsig(gravado(QStringLiteral("com_crl.pdf"), r.pdf), pki_.nssdb());
        QVERIFY2(saida.contains(QStringLiteral("Signature Validation: Signature is Valid.")), qPrintable(saida));
    }

    // Without revocation data there is no DSS update: the signature covers
    // the whole file. "<none>" leaves the reason out.
    void semRevogacaoESemMotivo()
    {
        OpcoesDeAssinatura o = Opcoes(QStringLiteral("<none>"));
        o.semRevogacao = true;
        const int pedidos = servidor_.pedidosOcsp() + servidor_.pedidosCrl();
        const ResultadoDaAssinatura r = AssinarPdf(original_, *repositorio_, 0, o, QDateTime::currentDateTimeUtc());
        QCOMPARE(servidor_.pedidosOcsp() + servidor_.pedidosCrl(), pedidos);
        QVERIFY(!LerDss(r.pdf).existe);
        const QString assinado = gravado(QStringLiteral("sem_revogacao.pdf"), r.pdf);
        const QString saida = Pdfsig(assinado, pki_.nssdb());
        QVERIFY2(saida.contains(QStringLiteral("Total document signed")), qPrintable(saida));
        QVERIFY2(saida.contains(QStringLiteral("Signature Validation: Signature is Valid.")), qPrintable(saida));
        QCOMPARE(MotivosDasAssinaturas(assinado), QStringList{SemMotivo});
    }

    // A signature every verifier would refuse is not made: a revoked
    // certificate (by OCSP, or by the CRL when the responder fails), or one
    // expired or not yet valid at the signing time. When nothing can tell
    // the status, the signature is made and the failures reported.
    void certificadoQueNaoPodeAssinar_data()
    {
        QTest::addColumn<int>("certificado"); // 0 ANA, 2 CARLOS (revoked)
        QTest::addColumn<int>("ocsp");
        QTest::addColumn<bool>("crl");
        QTest::addColumn<qint64>("deslocamento"); // seconds from now, or from the end of ANA's validity when > 0
        QTest::addColumn<QString>("mensagem");    // a regular expression; empty: signed with warnings

        const QString hora = QStringLiteral(" às \\d\\d:\\d\\d, segundo ");
        const QString fim = QStringLiteral(". Uma assinatura feita com ele seria recusada por quem a verificar; o "
                                           "documento não foi assinado.$");
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString porta = QString::number(servidor_.porta());
        QTest::newRow("revogado segundo o OCSP")
            << 2 << int(ServidorDeRevogacao::Ocsp::Normal) << true << qint64(0)
            << QStringLiteral("^O certificado \"CARLOS REVOGADO\" foi revogado em ") + hoje + hora
                   + QStringLiteral("o respondedor OCSP http://127\\.0\\.0\\.1:") + porta + QStringLiteral("/ocsp") + fim;
        QTest::newRow("revogado segundo a lista de revogação")
            << 2 << int(ServidorDeRevogacao::Ocsp::Erro500) << true << qint64(0)
            << QStringLiteral("^O certificado \"CARLOS REVOGADO\" foi revogado em ") + hoje + hora
                   + QStringLiteral("a lista de revogação http://127\\.0\\.0\\.1:") + porta
                   + QStringLiteral("/crl/intermediaria\\.crl") + fim;
        QTest::newRow("revogado, sem como saber") << 2 << int(ServidorDeRevogacao::Ocsp::Erro500) << false << qint64(0)
                                                  << QString();
        QTest::newRow("vencido") << 0 << int(ServidorDeRevogacao::Ocsp::Normal) << true << qint64(60)
                                 << QStringLiteral("^O certificado \"ANA PAULA SOUZA\" venceu em \\d\\d/\\d\\d/\\d{4} às "
                                                   "\\d\\d:\\d\\d e não pode mais assinar; o documento não foi assinado\\.$");
        QTest::newRow("ainda não válido")
            << 0 << int(ServidorDeRevogacao::Ocsp::Normal) << true << qint64(-3 * 24 * 3600)
            << QStringLiteral("^O certificado \"ANA PAULA SOUZA\" só é válido a partir de \\d\\d/\\d\\d/\\d{4} às "
                              "\\d\\d:\\d\\d; o documento não foi assinado\\.$");
    }

    void certificadoQueNaoPodeAssinar()
    {
        QFETCH(int, certificado);
        QFETCH(int, ocsp);
        QFETCH(bool, crl);
        QFETCH(qint64, deslocamento);
        QFETCH(QString, mensagem);
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp(ocsp));
        servidor_.definirCrl(crl);
        const QDateTime momento = deslocamento > 0
                                      ? ValidadeDe(pki_.der(QStringLiteral("ana"))).fim.addSecs(deslocamento)
                                      : QDateTime::currentDateTimeUtc().addSecs(deslocamento);
        OpcoesDeAssinatura opcoes = Opcoes();
        opcoes.autor = repositorio_->certificados().value(certificado).titular;
        if (mensagem.isEmpty()) {
            const ResultadoDaAssinatura r = AssinarPdf(original_, *repositorio_, certificado, opcoes, momento);
            QCOMPARE(r.avisos.size(), 4); // both responders and both lists
            QVERIFY(r.pdf.startsWith(original_));
            return;
        }
        try {
            AssinarPdf(original_, *repositorio_, certificado, opcoes, momento);
            QFAIL("assinado");
        } catch (const Erro &e) {
            QVERIFY2(QRegularExpression(mensagem).match(e.mensagem()).hasMatch(), qPrintable(e.mensagem()));
        }
    }

    // An encrypted document is refused before anything is asked of the network.
    void encriptadoRecusadoSemRede()
    {
        const QString aberto = pasta_.filePath(QStringLiteral("aberto.pdf"));
        const QString fechado = pasta_.filePath(QStringLiteral("fechado.pdf"));
        QVERIFY(CriarPdf(aberto));
        QVERIFY(Encriptar(aberto, fechado));
        const int pedidos = servidor_.pedidosOcsp() + servidor_.pedidosCrl();
        try {
            AssinarPdf(Ler(fechado), *repositorio_, 0, Opcoes(), QDateTime::currentDateTimeUtc());
            QFAIL("um documento encriptado foi assinado");
        } catch (const FalhaDoPdf &f) {
            QCOMPARE(f.tipo(), FalhaDoPdf::Tipo::Encriptado);
            QCOMPARE(f.mensagem(), QStringLiteral("Não é possível assinar documento encriptado."));
        }
        QCOMPARE(servidor_.pedidosOcsp() + servidor_.pedidosCrl(), pedidos);
    }
};

QTEST_MAIN(TstAssinadorPdf)
#include "tst_assinador_pdf.moc"
