/*
 * Tests a certificate store kept in an NSS database: which signers it lists, the chain it gives
 * for one, the signatures it makes and when it asks for the password. A test PKI with two
 * databases, one protected by a password and one not, is generated once in initTestCase and shared
 * by the tests that follow. Signatures are judged by the openssl command with the public key of
 * the certificate, so the code under test does not confirm its own work. Questions for the
 * password go through a callback that either counts them or fails the test.
 */
#include "signing/core/repositorio_de_certificados.h"

#include "base/erro.h"
#include "pki_de_teste.h"
#include "processo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <future>

using namespace Assinatura;

namespace {

// PedirSenha that answers `resposta` and counts the questions.
struct Perguntas {
    explicit Perguntas(std::optional<QString> r) : resposta(std::move(r)) {}

    // nullopt stands for a question that was cancelled, as opposed to a password that turns out to
    // be wrong.
    std::optional<QString> resposta;
    int vezes = 0;
    QString token;

    // The callback keeps `this`, so the object must not move and must outlive the repository that
    // holds the callback. The tests declare it before the repository, which makes it the last to
    // be destroyed.
    RepositorioDeCertificados::PedirSenha pedir()
    {
        return [this](const QString &t) {
            ++vezes;
            token = t;
            return resposta;
        };
    }
};

RepositorioDeCertificados::PedirSenha NuncaPerguntar()
{
    // qFail is called directly because the QFAIL macro contains a bare return, which a lambda with
    // a result cannot have. It records the failure and carries on, so an answer is still needed.
    return [](const QString &) -> std::optional<QString> {
        QTest::qFail("password asked for a store without one", __FILE__, __LINE__);
        return std::nullopt;
    };
}

} // namespace

// Each slot opens repositories of its own and shares only the PKI files, so a login made in one
// test is not there for the next.
class TstRepositorio : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    PkiDeTeste::Pki pki_;

    // Does `assinatura` verify, with the public key of `certificado`, as a
    // SHA-256 signature of `dados`? openssl's own check.
    bool confere(const QByteArray &certificado, const QByteArray &dados, const QByteArray &assinatura)
    {
        QTemporaryDir d;
        // The QFile is closed when the lambda returns, so the bytes are on disk before openssl
        // reads them. A short write counts as a failure too.
        const auto gravar = [&](const char *nome, const QByteArray &conteudo) {
            QFile f(d.filePath(QString::fromLatin1(nome)));
            return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
        };
        if (!gravar("cert.der", certificado) || !gravar("dados.bin", dados) || !gravar("sig.bin", assinatura))
            return false;
        const QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // `dgst -verify` wants a public key and not a certificate, so x509 extracts the key first.
        // The relative names resolve because both commands run in d.path().
        if (Executar(QStringLiteral("openssl"),
                     {"x509", "-inform", "DER", "-in", "cert.der", "-pubkey", "-noout", "-out", "pub.pem"}, {}, ambiente,
                     d.path())
                .codigo
            != 0)
            return false;
        const ProcessoExecutado verificar =
            Executar(QStringLiteral("openssl"), {"dgst", "-sha256", "-verify", "pub.pem", "-signature", "sig.bin", "dados.bin"},
                     {}, ambiente, d.path());
        // False also covers a file that could not be written and an openssl that failed to run. A
        // negated check therefore says something only beside a positive one, as in
        // assinaComAChaveDoCertificado.
        return verificar.codigo == 0 && verificar.saida.contains(QStringLiteral("Verified OK"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta_.isValid());
        pki_ = PkiDeTeste::Criar(pasta_.path(), 1); // no test here asks the revocation addresses
        QVERIFY(pki_.valida());
    }

    // The order is more than presentation: the other tests use 0, 1 and 2 as Ana, Bruno and Carlos
    // when they call cadeia and assinar. Comparing the whole list also proves that no authority
    // got into it.
    void listaOsSignatariosEmOrdemSemAsAutoridades()
    {
        const RepositorioDeCertificados repositorio(pki_.nssdb(), NuncaPerguntar());
        const QList<CertificadoDoRepositorio> &lista = repositorio.certificados();
        QStringList titulares;
        for (const CertificadoDoRepositorio &c : lista) {
            titulares << c.titular;
            QCOMPARE(c.emissor, QStringLiteral("Vortelan Teste AC Intermediaria"));
        }
        QCOMPARE(titulares, QStringList({PkiDeTeste::Ana, PkiDeTeste::Bruno, PkiDeTeste::Carlos}));
        QCOMPARE(lista.at(0).der, pki_.der(QStringLiteral("ana")));
        QCOMPARE(lista.at(1).der, pki_.der(QStringLiteral("bruno")));
        QCOMPARE(lista.at(2).der, pki_.der(QStringLiteral("carlos")));
    }

    void cadeiaDoSignatarioAteARaiz()
    {
        const RepositorioDeCertificados repositorio(pki_.nssdb(), NuncaPerguntar());
        QCOMPARE(repositorio.cadeia(0), pki_.cadeia(QStringLiteral("ana")));
        QCOMPARE(repositorio.cadeia(1), pki_.cadeia(QStringLiteral("bruno")));
        // Three signers make 0 to 2 the valid indexes, so 3 is the first one past the end.
        QVERIFY_THROWS_EXCEPTION(Erro, repositorio.cadeia(3));
    }

    // The index and the file of a row must belong to the same signer, otherwise confere would
    // check the signature with somebody else's key.
    void assinaComAChaveDoCertificado_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("algoritmo");
        QTest::newRow("RSA") << 0 << "ana" << QByteArray::fromHex("300d06092a864886f70d01010b0500");
        QTest::newRow("EC P-256") << 1 << "bruno" << QByteArray::fromHex("300a06082a8648ce3d040302");
    }

    void assinaComAChaveDoCertificado()
    {
        QFETCH(int, indice);
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, algoritmo);
        const RepositorioDeCertificados repositorio(pki_.nssdb(), NuncaPerguntar());
        // The text has 20 bytes, so 500 copies make 10,000, far more than one 64-byte block of
        // SHA-256.
        const QByteArray dados = QByteArray("atributos assinados ").repeated(500);
        const QByteArray assinatura = repositorio.assinar(indice, dados);
        const QByteArray certificado = pki_.der(arquivo);
        QVERIFY(confere(certificado, dados, assinatura));
        // One byte more in the data, or the key of another signer, has to break the signature.
        // Without these two checks a verification that accepted anything would pass.
        QVERIFY(!confere(certificado, dados + '.', assinatura));
        QVERIFY(!confere(pki_.der(QStringLiteral("carlos")), dados, assinatura));
        QCOMPARE(repositorio.algoritmoDaAssinatura(indice), algoritmo);
    }

    void senhaPedidaUmaVezQuandoAssina()
    {
        Perguntas perguntas{QString::fromLatin1(PkiDeTeste::SenhaDaLojaComSenha)};
        const RepositorioDeCertificados repositorio(pki_.nssdbComSenha(), perguntas.pedir());
        QCOMPARE(perguntas.vezes, 0); // listing needs no login
        QCOMPARE(repositorio.certificados().size(), 1);
        QCOMPARE(repositorio.certificados().at(0).titular, QString::fromLatin1(PkiDeTeste::Ana));

        const QByteArray certificado = pki_.der(QStringLiteral("ana"));
        // The first signature causes the one question and the second relies on the same login,
        // which is why the count below stays at 1.
        QVERIFY(confere(certificado, "um", repositorio.assinar(0, "um")));
        QVERIFY(confere(certificado, "dois", repositorio.assinar(0, "dois")));
        QCOMPARE(perguntas.vezes, 1);
        QVERIFY(!perguntas.token.isEmpty());
    }

    void senhaRecusadaOuNaoInformada_data()
    {
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        const QString recusada = QStringLiteral("Senha do repositório de certificados incorreta.");
        QTest::newRow("errada") << false << "senha-errada" << recusada;
        QTest::newRow("vazia") << false << "" << recusada;
        QTest::newRow("cancelada") << true << ""
                                   << "A senha do repositório de certificados não foi informada: nada foi assinado.";
    }

    void senhaRecusadaOuNaoInformada()
    {
        QFETCH(bool, cancela);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        const std::optional<QString> resposta = cancela ? std::nullopt : std::optional(senha);
        Perguntas perguntas{resposta};
        const RepositorioDeCertificados repositorio(pki_.nssdbComSenha(), perguntas.pedir());
        // The second attempt must fail with the same message and without a new question, because
        // the object remembers the refusal: two attempts, one question.
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            try {
                repositorio.assinar(0, "dados");
                QFAIL("signed without the right password");
            } catch (const Erro &e) {
                QCOMPARE(e.mensagem(), mensagem);
            }
        }
        QCOMPARE(perguntas.vezes, 1);
    }

    // A signature made in a worker thread never asks: the password is asked
    // when the window's thread logs in first, and its refusal or cancelling
    // is what the signature reports. Without that login there is no answer
    // for the worker, and nothing is signed.
    void senhaPedidaAntesDeAssinarEmOutraThread_data()
    {
        QTest::addColumn<bool>("entrar");
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("mensagem");
        const QString certa = QString::fromLatin1(PkiDeTeste::SenhaDaLojaComSenha);
        const QString naoInformada =
            QStringLiteral("A senha do repositório de certificados não foi informada: nada foi assinado.");
        QTest::newRow("entrou") << true << false << certa << QString();
        QTest::newRow("errada") << true << false << "senha-errada"
                                << QStringLiteral("Senha do repositório de certificados incorreta.");
        QTest::newRow("cancelada") << true << true << QString() << naoInformada;
        QTest::newRow("sem entrar antes") << false << false << certa << naoInformada;
    }

    void senhaPedidaAntesDeAssinarEmOutraThread()
    {
        QFETCH(bool, entrar);
        QFETCH(bool, cancela);
        QFETCH(QString, senha);
        QFETCH(QString, mensagem);
        Perguntas perguntas{cancela ? std::nullopt : std::optional(senha)};
        const RepositorioDeCertificados repositorio(pki_.nssdbComSenha(), perguntas.pedir());
        // Nothing catches an exception here, so entrar has to return normally even when the
        // password is wrong or cancelled. The refusal appears later, when assinar is called.
        if (entrar)
            repositorio.entrar(0);
        QCOMPARE(perguntas.vezes, entrar ? 1 : 0);

        // The error becomes text inside the thread, because an exception left alone would be
        // rethrown by get(). A null string means that the signature was made, so one comparison
        // serves the four rows.
        auto assinada = std::async(std::launch::async, [&repositorio]() -> QString {
            try {
                repositorio.assinar(0, "dados");
                return {};
            } catch (const Erro &e) {
                return e.mensagem();
            }
        });
        QCOMPARE(assinada.get(), mensagem);
        // Read only after get(), when the worker has finished, so the plain int is not used by two
        // threads at once.
        QCOMPARE(perguntas.vezes, entrar ? 1 : 0);
    }

    void bancoQueNaoAbre_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::newRow("inexistente") << "nao-existe";
        QTest::newRow("sem banco") << "vazia";
    }

    void bancoQueNaoAbre()
    {
        QFETCH(QString, pasta);
        QTemporaryDir d;
        // Only "vazia" is created, so one row finds a directory without a database and the other
        // finds no directory at all.
        QVERIFY(QDir(d.path()).mkdir(QStringLiteral("vazia")));
        // The error message must quote this name as it was passed in, with the "sql:" prefix.
        const QString banco = QStringLiteral("sql:") + d.filePath(pasta);
        try {
            RepositorioDeCertificados repositorio(banco, NuncaPerguntar());
            QFAIL("opened a store that is not there");
        } catch (const Erro &e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("repositório de certificados \"") + banco + u'"'),
                     qPrintable(e.mensagem()));
        }
        // A failed open leaves nothing behind: a good store opens after it.
        const RepositorioDeCertificados bom(pki_.nssdb(), NuncaPerguntar());
        QCOMPARE(bom.certificados().size(), 3);
    }

    void variosRepositoriosAbertosAoMesmoTempo()
    {
        Perguntas primeira{QString::fromLatin1(PkiDeTeste::SenhaDaLojaComSenha)};
        // Held by pointer so that the test chooses when each one is destroyed. semSenha goes away
        // while another object has the same database open, and that other object must still be
        // able to sign.
        auto comSenha = std::make_unique<RepositorioDeCertificados>(pki_.nssdbComSenha(), primeira.pedir());
        auto semSenha = std::make_unique<RepositorioDeCertificados>(pki_.nssdb(), NuncaPerguntar());
        const RepositorioDeCertificados outroSemSenha(pki_.nssdb(), NuncaPerguntar());
        QCOMPARE(comSenha->certificados().size(), 1);
        QCOMPARE(semSenha->certificados().size(), 3);
        QCOMPARE(outroSemSenha.certificados().size(), 3);

        QVERIFY(confere(pki_.der(QStringLiteral("ana")), "a", comSenha->assinar(0, "a")));
        semSenha.reset();
        QVERIFY(confere(pki_.der(QStringLiteral("bruno")), "b", outroSemSenha.assinar(1, "b")));

        // The password was good for the object that asked for it only, even
        // while NSS stays up for the other stores.
        comSenha.reset();
        // A second counter on the same database: it has to reach 1, which shows that the earlier
        // login was not inherited, while the first counter stays at 1.
        Perguntas segunda{QString::fromLatin1(PkiDeTeste::SenhaDaLojaComSenha)};
        const RepositorioDeCertificados denovo(pki_.nssdbComSenha(), segunda.pedir());
        QVERIFY(confere(pki_.der(QStringLiteral("ana")), "c", denovo.assinar(0, "c")));
        QCOMPARE(primeira.vezes, 1);
        QCOMPARE(segunda.vezes, 1);
    }
};

// Runs with a QCoreApplication, so no display is needed. The include below it is required because
// a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstRepositorio)
#include "tst_repositorio.moc"
