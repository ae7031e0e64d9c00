/*
 * Checks the detached CAdES signature, and the DER encoder and reader beneath it, against OpenSSL
 * as an independent judge. A throwaway PKI and its NSS store are set up once, and the signature
 * tests then pick a signer by index, 0 for the RSA certificate and 1 for the EC one. Signatures
 * and contents go through files in a temporary folder, because the openssl processes read them
 * from disk. The DER tests start no process and compare octets with literals worked out by hand.
 */
#include "signing/core/assinatura_cms.h"

#include "base/erro.h"
#include "pki_de_teste.h"
#include "signing/core/der.h"
#include "processo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

using namespace Assinatura;

namespace {

// SigningCertificateV2 as OpenSSL encodes it for `certificado`: SHA-256
// certificate hash with issuer and serial.
QByteArray SigningCertificateV2DoOpenssl(const QByteArray &certificado)
{
    // d2i_X509 moves the pointer it is given past what it read, so it gets this separate variable.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(certificado.constData());
    std::unique_ptr<X509, decltype(&X509_free)> x(d2i_X509(nullptr, &p, certificado.size()), X509_free);
    if (!x)
        return {};
    // The null means no further certificates are referenced, and the final 1 asks for issuer and
    // serial next to the hash.
    std::unique_ptr<ESS_SIGNING_CERT_V2, decltype(&ESS_SIGNING_CERT_V2_free)> ess(
        OSSL_ESS_signing_cert_v2_new_init(EVP_sha256(), x.get(), nullptr, 1), ESS_SIGNING_CERT_V2_free);
    // Starting from null makes i2d allocate the buffer itself, so the octets are copied out and
    // the buffer goes back through OPENSSL_free.
    unsigned char *der = nullptr;
    const int n = ess ? i2d_ESS_SIGNING_CERT_V2(ess.get(), &der) : -1;
    if (n <= 0)
        return {};
    const QByteArray resultado(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    return resultado;
}

} // namespace

class TstAssinaturaCms : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    PkiDeTeste::Pki pki_;
    // Declared after the folder and the PKI, so it is destroyed before them and the store's files
    // outlive their user.
    std::unique_ptr<RepositorioDeCertificados> repositorio_;

    // Returns the full path, or an empty string when the file can't be opened or is written short.
    // The file closes as f leaves scope, so its octets are flushed before a caller hands the path
    // to openssl.
    QString gravar(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta_.filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            return {};
        return caminho;
    }

    static ProcessoExecutado openssl(const QStringList &argumentos)
    {
        return Executar(QStringLiteral("openssl"), argumentos);
    }

    // The signature is detached, so -content supplies the signed data. Without -binary openssl
    // would translate line ends and hash other octets, and -purpose any lifts the default demand
    // for an S/MIME signing certificate.
    ProcessoExecutado verificar(const QString &assinatura, const QString &conteudo)
    {
        return openssl({"cms", "-verify", "-binary", "-inform", "DER", "-in", assinatura, "-content", conteudo,
                        "-CAfile", pki_.arquivo(QStringLiteral("ca-chain.pem")), "-purpose", "any", "-out",
                        pasta_.filePath(QStringLiteral("saida.bin"))});
    }

    // Something the size of a small PDF, bytes of every value included.
    static QByteArray conteudoDeExemplo()
    {
        // 7919 is odd, so its multiples modulo 256 pass through all 256 values before repeating:
        // 0, 239, 222 and so on. The largest product, 149999 * 7919, still fits a 32-bit int.
        QByteArray c;
        for (int i = 0; i < 150000; ++i)
            c.append(char((i * 7919) % 256));
        return c;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta_.isValid());
        pki_ = PkiDeTeste::Criar(pasta_.filePath(QStringLiteral("pki")), 1); // nothing here asks revocation
        QVERIFY(pki_.valida());
        repositorio_ = std::make_unique<RepositorioDeCertificados>(
            pki_.nssdb(), [](const QString &) { return std::optional<QString>(); });
        // The tests below address certificates by position, so the order in the repository is
        // pinned here first.
        QCOMPARE(repositorio_->certificados().at(0).titular, QString::fromLatin1(PkiDeTeste::Ana));
        QCOMPARE(repositorio_->certificados().at(1).titular, QString::fromLatin1(PkiDeTeste::Bruno));
    }

    void verificaComOpenssl_data()
    {
        QTest::addColumn<int>("indice");
        QTest::newRow("RSA") << 0;
        QTest::newRow("EC P-256") << 1;
    }

    void verificaComOpenssl()
    {
        QFETCH(int, indice);
        const QByteArray conteudo = conteudoDeExemplo();
        // The signer receives only the 32-octet digest; the content itself meets the signature
        // when openssl verifies.
        const QByteArray cms = AssinaturaCadesDestacada(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256),
                                                        *repositorio_, indice);
        const QString assinatura = gravar(QStringLiteral("sig.der"), cms);
        const QString original = gravar(QStringLiteral("conteudo.bin"), conteudo);
        QVERIFY(!assinatura.isEmpty() && !original.isEmpty());
        const ProcessoExecutado boa = verificar(assinatura, original);
        QVERIFY2(boa.codigo == 0 && boa.tudo().contains(QStringLiteral("Verification successful")), qPrintable(boa.tudo()));

        // One flipped bit must be enough to break the signature: octet 1000 goes from 0x98 to 0x99
        // and the rest stays equal.
        QByteArray alterado = conteudo;
        alterado[1000] = char(alterado[1000] ^ 1);
        const ProcessoExecutado ruim = verificar(assinatura, gravar(QStringLiteral("alterado.bin"), alterado));
        QVERIFY2(ruim.codigo != 0, qPrintable(ruim.tudo()));
    }

    void atributosAssinadosECertificados()
    {
        const QByteArray conteudo = "conteúdo do documento";
        const QByteArray resumo = QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256);
        const QByteArray cms = AssinaturaCadesDestacada(resumo, *repositorio_, 0);
        const QString assinatura = gravar(QStringLiteral("atributos.der"), cms);

        const ProcessoExecutado estrutura = openssl({"asn1parse", "-inform", "DER", "-in", assinatura});
        QCOMPARE(estrutura.codigo, 0);
        QVERIFY(estrutura.saida.contains(QStringLiteral(":contentType")));
        // asn1parse prints an octet string with unprintable content as an upper-case hex dump,
        // hence the conversion before looking for the digest.
        QVERIFY(estrutura.saida.contains(QStringLiteral("[HEX DUMP]:") + QString::fromLatin1(resumo.toHex().toUpper())));
        QVERIFY(estrutura.saida.contains(QStringLiteral(":id-smime-aa-signingCertificateV2")));
        QVERIFY(!estrutura.saida.contains(QStringLiteral("signingTime")));

        // Byte for byte what OpenSSL writes: the certificate's SHA-256, its
        // issuer and serial, and no hashAlgorithm (SHA-256 is the default).
        const QByteArray ess = SigningCertificateV2DoOpenssl(pki_.der(QStringLiteral("ana")));
        QVERIFY(!ess.isEmpty());
        // Attribute values sit in a SET. Wrapping the expected octets in one also fixes the SET's
        // length, so a second value beside them would make the search fail.
        QVERIFY(cms.contains(Der::Elemento(Der::Etiqueta::Conjunto, ess)));
        QVERIFY(!cms.contains(SigningCertificateV2DoOpenssl(pki_.der(QStringLiteral("bruno")))));

        const ProcessoExecutado certificados = openssl({"pkcs7", "-inform", "DER", "-in", assinatura, "-print_certs", "-noout"});
        QCOMPARE(certificados.codigo, 0);
        // The + 5 skips the five characters of "CN = ". The lists are compared in order, so the
        // signer must come first, then the intermediate, then the root.
        QByteArrayList titulares;
        for (const QByteArray &linha : certificados.saida.toUtf8().split('\n'))
            if (linha.startsWith("subject="))
                titulares << linha.mid(linha.lastIndexOf("CN = ") + 5);
        const QByteArrayList esperados = {PkiDeTeste::Ana, "Vortelan Teste AC Intermediaria", "Vortelan Teste AC Raiz"};
        QCOMPARE(titulares, esperados);
    }

    void codificacaoDer_data()
    {
        QTest::addColumn<QByteArray>("codificado");
        QTest::addColumn<QByteArray>("esperado");
        // 127 is the last length that fits the short form, 7f. From 128 on a first octet counts
        // the length octets that follow: 81 80 for 128, 82 01 00 for 256.
        QTest::newRow("comprimento curto")
            << Der::CadeiaDeOctetos(QByteArray(127, 'a')) << "047f" + QByteArray(127, 'a').toHex();
        QTest::newRow("comprimento em um octeto")
            << Der::CadeiaDeOctetos(QByteArray(128, 'a')) << "048180" + QByteArray(128, 'a').toHex();
        QTest::newRow("comprimento em dois octetos")
            << Der::CadeiaDeOctetos(QByteArray(256, 'a')) << "04820100" + QByteArray(256, 'a').toHex();
        QTest::newRow("inteiro zero") << Der::Inteiro(0) << QByteArray("020100");
        // 128 is 0x80, which alone would read as a negative number, so a zero octet goes in front.
        QTest::newRow("inteiro com o bit alto") << Der::Inteiro(128) << QByteArray("02020080");
        QTest::newRow("inteiro de dois octetos") << Der::Inteiro(0x1234) << QByteArray("02021234");
        // The first two arcs share an octet, 40 * 1 + 2 = 42 = 2a. The others are in base 128 with
        // the high bit on all but the last octet, so 113549 = 6, 119, 13 becomes 86 f7 0d.
        QTest::newRow("oid com arcos longos")
            << Der::Oid("1.2.840.113549.1.1.11") << QByteArray("06092a864886f70d01010b");
        QTest::newRow("oid de algoritmo") << Der::Oid("2.16.840.1.101.3.4.2.1")
                                          << QByteArray("0609608648016503040201");
        // DER sorts the members of a SET OF by their encoding. With signed chars 0x90 would be
        // negative and wrongly come before 0x10.
        QTest::newRow("conjunto ordenado sem sinal")
            << Der::ConjuntoDe(
                   {QByteArray::fromHex("040190"), QByteArray::fromHex("040110"), QByteArray::fromHex("020105")})
            << QByteArray("3109020105040110040190");
        // Both members start with 04, so the length octet decides: 01 comes before 81. Their
        // sizes, 3 + 131 = 134, give the outer length 81 86.
        QTest::newRow("conjunto ordenado pelo comprimento")
            << Der::ConjuntoDe({Der::CadeiaDeOctetos(QByteArray(128, 'a')), Der::CadeiaDeOctetos("b")})
            << "318186040162048180" + QByteArray(128, 'a').toHex();
        QTest::newRow("contexto") << Der::Contexto(4, Der::Nulo()) << QByteArray("a4020500");
    }

    void codificacaoDer()
    {
        QFETCH(QByteArray, codificado);
        QFETCH(QByteArray, esperado);
        QCOMPARE(codificado.toHex(), esperado);
    }

    void leituraDer()
    {
        // The 200 octets force the long length form on both the child (81 c8) and the sequence (81
        // ce).
        const QByteArray sequencia = Der::Sequencia({Der::Inteiro(1), Der::CadeiaDeOctetos(QByteArray(200, 'x'))});
        const Der::Lido lido = Der::Ler(sequencia);
        QCOMPARE(lido.etiqueta, Der::Etiqueta::Sequencia);
        const QList<Der::Lido> filhos = Der::Filhos(lido.conteudo);
        QCOMPARE(filhos.size(), 2);
        // The field inteiro holds the whole element, tag and length included, while conteudo holds
        // only what follows them.
        QCOMPARE(filhos[0].inteiro, Der::Inteiro(1));
        QCOMPARE(filhos[1].conteudo, QByteArray(200, 'x'));

        // The fourth entry is consistent in itself: 85 announces five length octets, their value
        // is 1 and one octet follows. It must be refused for the size of its length field, not for
        // missing data.
        const QList<QByteArray> malFormados = {
            QByteArray::fromHex("0403aabb"),       // shorter than it says
            QByteArray::fromHex("30800000"),       // indefinite length
            QByteArray::fromHex("050000"),         // something after the element
            QByteArray::fromHex("048500000001ff"), // a length of five octets
            QByteArray::fromHex("1f0100"),         // high tag number
        };
        for (const QByteArray &der : malFormados)
            QVERIFY_THROWS_EXCEPTION(Erro, Der::Ler(der));
    }
};

QTEST_GUILESS_MAIN(TstAssinaturaCms)
#include "tst_assinatura_cms.moc"
