// The updater window against a real HTTPS server (nginx) serving a package
// published by vortelan-admin's own publisher: the question first, the
// forced start after three seconds, stopping and starting again, the ways
// out of the forced updater, and every refusal keeping the executable.
#include "admin/core/publicacao.h"
#include "app/core/arquivos_da_atualizacao.h"
#include "app/gui/Tfrmatualziadors.h"
#include "base/ambiente.h"
#include "base/chave_ed25519.h"
#include "base/registro_de_logs.h"
#include "dialogos_roteirizados.h"
#include "servidor_de_teste.h"
#include "arquivos_de_teste.h"
#include "servidor_https.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace ServidorDeTeste;

namespace {

const QByteArray Antigo = "#!/bin/sh\necho antigo\n";

// One updater on a program folder of its own, with a running "executable".
struct Atualizador {
    QTemporaryDir pasta;
    RegistroDeLogs logs;
    DialogosRoteirizados dialogos;
    std::optional<Ambiente> ambiente;
    std::unique_ptr<Tfrmatualziadors> janela;

    Atualizador(Configuracao c, bool forcar)
    {
        const QString executavel = pasta.filePath(QStringLiteral("Vortelan"));
        GravarArquivo(executavel, Antigo);
        ambiente.emplace(Ambiente{c, pasta.path(), ModoDesenvolvedor(pasta.path()), &logs, &dialogos, executavel, {}});
        janela = std::make_unique<Tfrmatualziadors>(*ambiente, forcar);
    }
    ArquivosDaAtualizacao arquivos() const { return {ambiente->pastaPrograma, ambiente->executavel}; }
    QPushButton *botao(const char *nome) const { return janela->findChild<QPushButton *>(QString::fromLatin1(nome)); }
    QString estatistica() const { return janela->findChild<QLineEdit *>(QStringLiteral("edtStatistic"))->text(); }
};

} // namespace

class TstAtualizador : public QObject {
    Q_OBJECT

    QTemporaryDir base_;
    ServidorHttps https_;
    QString chavePrivada_;
    QString chavePublica_;
    QByteArray programa_;

    QString publicacao() const { return https_.raiz() + QStringLiteral("/db"); }

    Configuracao configuracao(bool comChave = true) const
    {
        Configuracao c = ServidorDeTeste::configuracao();
        c.urlAtualizacao = https_.url().toString();
        c.chaveAtualizacao = comChave ? chavePublica_ : QString();
        c.caAtualizacao = https_.ca();
        return c;
    }

    // Publishes `programa` as the new version.
    void publicar(const QByteArray &programa)
    {
        const QString arquivo = base_.filePath(QStringLiteral("novo-Vortelan"));
        QVERIFY(GravarArquivo(arquivo, programa));
        PublicarExecutavel(arquivo, QStringLiteral("9.9.9.9"), chavePrivada_, publicacao());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        chavePrivada_ = base_.filePath(QStringLiteral("privada.pem"));
        chavePublica_ = GerarChavesDeAtualizacao(chavePrivada_, base_.filePath(QStringLiteral("publica.pem")));
        QVERIFY(QDir().mkpath(publicacao()));
        // Random bytes do not compress: the package is as large as the program.
        programa_ = QByteArray("#!/bin/sh\necho novo\n#");
        QRandomGenerator gerador(7);
        while (programa_.size() < 6 * 1024 * 1024)
            programa_.append(char(gerador.bounded(256)));
        // Slow enough per connection to watch a download go.
        QVERIFY(https_.iniciar(true, QStringLiteral("1m")));
    }

    void init() { publicar(programa_); }

    // From the menu the updater asks first: No closes it and nothing is
    // downloaded; Yes downloads, checks and unpacks, says the program will
    // close, and is ready for the swap. The running executable is untouched
    // until then.
    void perguntaAntes()
    {
        {
            Atualizador a(configuracao(), false);
            a.janela->show();
            QCOMPARE(a.janela->windowTitle(), QStringLiteral("Atualizador - Vortelan"));
            QSignalSpy lidas(a.janela.get(), &Tfrmatualziadors::versoesLidas);
            QVERIFY(lidas.wait(10000));
            QVERIFY(a.logs.erros().contains(QStringLiteral("Versão atual - ") + a.janela->vercomp));
            a.dialogos.respostas = {false};
            a.botao("btnDownLoad")->click();
            QVERIFY(QTest::qWaitFor([&] { return !a.janela->isVisible(); }, 10000));
            QCOMPARE(a.dialogos.mostradas, QStringList{QStringLiteral(
                                               "Para aplicar as alterações, o programa precisa ser finalizado após as "
                                               "atualizações.\rDeseja continuar?")});
            QVERIFY(!QFileInfo::exists(a.arquivos().pacote));
        }
        Atualizador a(configuracao(), false);
        QSignalSpy pronta(a.janela.get(), &Tfrmatualziadors::atualizacaoPronta);
        QSignalSpy encerrado(a.janela.get(), &Tfrmatualziadors::programaEncerrado);
        a.janela->show();
        // The parts counter sets how many parts (10 unless changed).
        auto *partes = a.janela->findChild<QSpinBox *>(QStringLiteral("SpinEdit1"));
        QCOMPARE(partes->value(), 10);
        partes->setValue(4);
        const qsizetype antes = https_.pedidos().size();
        a.dialogos.respostas = {true};
        a.botao("btnDownLoad")->click();
        QVERIFY(QTest::qWaitFor([&] { return a.janela->textoDoPainel(0) == u"Atualização iniciada."; }, 10000));
        QVERIFY(a.botao("btnStop")->isEnabled() && !a.botao("btnDownLoad")->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return a.estatistica().contains(QStringLiteral("Kb Processados")); }, 10000));
        QVERIFY(pronta.wait(60000));
        QVERIFY(a.dialogos.mostradas.contains(QStringLiteral(
            "Para concluir a instalação o programa será fechado. Favor abrir o programa novamente para que as "
            "atualizações entrem em vigor.")));
        QCOMPARE(LerArquivo(a.arquivos().novo), programa_);
        QVERIFY(QFileInfo(a.arquivos().novo).isExecutable());
        QCOMPARE(LerArquivo(a.ambiente->executavel), Antigo);
        QVERIFY(encerrado.isEmpty());
        QVERIFY(!a.janela->isVisible());
        // Four parts, each a range of its own, then the signature.
        const QStringList pedidos = https_.pedidos().mid(antes);
        QCOMPARE(pedidos.filter(QRegularExpression(QStringLiteral("^GET 206 bytes=\\d+-\\d+$"))).size(), 4);
        QCOMPARE(pedidos.filter(QRegularExpression(QStringLiteral("^GET 200"))).size(), 1);
    }

    // "Parar o download  " stops it; "Atualizar o Programa" then starts again
    // from the first byte into the same file.
    void pararERecomecar()
    {
        Atualizador a(configuracao(), false);
        QSignalSpy pronta(a.janela.get(), &Tfrmatualziadors::atualizacaoPronta);
        a.janela->show();
        a.dialogos.respostas = {true, true};
        const qsizetype antes = https_.pedidos().size();
        a.botao("btnDownLoad")->click();
        QVERIFY(QTest::qWaitFor([&] { return a.estatistica().contains(QStringLiteral("Kb Processados")); }, 10000));
        a.botao("btnStop")->click();
        QVERIFY(QTest::qWaitFor([&] { return a.janela->textoDoPainel(0) == u"Atualização paralizada."; }, 10000));
        QVERIFY(a.estatistica().isEmpty());
        QVERIFY(a.botao("btnDownLoad")->isEnabled() && !a.botao("btnStop")->isEnabled());
        QVERIFY(pronta.isEmpty());
        a.botao("btnDownLoad")->click();
        QVERIFY(pronta.wait(60000));
        QCOMPARE(LerArquivo(a.arquivos().novo), programa_);
        // Both runs asked for the first range.
        QCOMPARE(https_.pedidos().mid(antes).filter(QRegularExpression(QStringLiteral("^GET \\d+ bytes=0-"))).size(), 2);
    }

    // Forced, it starts by itself about three seconds after opening, asks
    // nothing and says nothing before the program ends.
    void forcadoComecaSozinho()
    {
        Atualizador a(configuracao(), true);
        QSignalSpy pronta(a.janela.get(), &Tfrmatualziadors::atualizacaoPronta);
        QElapsedTimer relogio;
        relogio.start();
        a.janela->show();
        QVERIFY(QTest::qWaitFor([&] { return a.janela->textoDoPainel(0) == u"Atualização iniciada."; }, 15000));
        // Not at once: the window shows for about three seconds first.
        QVERIFY2(relogio.elapsed() >= 2500, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(pronta.wait(60000));
        QCOMPARE(a.dialogos.mostradas, QStringList());
        QCOMPARE(LerArquivo(a.arquivos().novo), programa_);
    }

    // Every way out of the forced updater ends the program: "Sair" before the
    // start, Esc, and "Sair" in the middle of the download (which stops it).
    void saidasDoForcado()
    {
        for (int saida = 0; saida < 3; ++saida) {
            Atualizador a(configuracao(), true);
            QSignalSpy encerrado(a.janela.get(), &Tfrmatualziadors::programaEncerrado);
            a.janela->show();
            if (saida == 0) {
                a.botao("Button1")->click();
            } else if (saida == 1) {
                QTest::keyClick(a.janela.get(), Qt::Key_Escape);
            } else {
                a.botao("btnDownLoad")->click();
                QVERIFY(QTest::qWaitFor([&] { return a.estatistica().contains(QStringLiteral("Processados")); }, 10000));
                // The window's own close waits while the download runs.
                a.janela->reject();
                QVERIFY(a.janela->isVisible());
                a.botao("Button1")->click();
            }
            QCOMPARE(encerrado.count(), 1);
            QVERIFY(!a.janela->isVisible());
            QVERIFY(!QFileInfo::exists(a.arquivos().novo));
        }
    }

    // A package altered after it was signed, or published without its
    // signature: refused with the reason, nothing unpacked, the executable
    // as it was, and the user may try again or leave.
    void pacoteRecusado_data()
    {
        QTest::addColumn<QString>("estrago");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("byte alterado") << "alterado" << "A assinatura do arquivo de atualização não confere";
        QTest::newRow("sem assinatura") << "sem assinatura" << "não publicou a assinatura";
        QTest::newRow("outra chave") << "outra chave" << "A assinatura do arquivo de atualização não confere";
    }

    void pacoteRecusado()
    {
        QFETCH(QString, estrago);
        QFETCH(QString, motivo);
        const QString pacote = publicacao() + QStringLiteral("/Vortelan.zip");
        const QString assinatura = pacote + QStringLiteral(".sig");
        if (estrago == u"alterado") {
            QByteArray dados = LerArquivo(pacote);
            dados[dados.size() - 10] = char(dados[dados.size() - 10] ^ 0x40);
            QVERIFY(GravarArquivo(pacote, dados));
        } else if (estrago == u"sem assinatura") {
            QVERIFY(QFile::remove(assinatura));
        } else {
            const Ed25519::ParDeChaves outra = Ed25519::GerarParDeChaves();
            QVERIFY(GravarArquivo(assinatura, Ed25519::Assinar(LerArquivo(pacote), outra.privadaPem)));
        }
        Atualizador a(configuracao(), true);
        QSignalSpy pronta(a.janela.get(), &Tfrmatualziadors::atualizacaoPronta);
        QSignalSpy encerrado(a.janela.get(), &Tfrmatualziadors::programaEncerrado);
        a.janela->show();
        a.botao("btnDownLoad")->click();
        QVERIFY(QTest::qWaitFor([&] { return !a.dialogos.erros.isEmpty(); }, 60000));
        QVERIFY2(a.dialogos.erros.first().contains(motivo), qPrintable(a.dialogos.erros.first()));
        QVERIFY(a.logs.erros().join(u'\n').contains(motivo));
        QVERIFY(pronta.isEmpty() && encerrado.isEmpty());
        for (const QString &arquivo : {a.arquivos().novo, a.arquivos().pacote})
            QVERIFY2(!QFileInfo::exists(arquivo), qPrintable(arquivo));
        QCOMPARE(LerArquivo(a.ambiente->executavel), Antigo);
        QVERIFY(a.botao("btnDownLoad")->isEnabled() && a.botao("Button1")->isEnabled());
        a.botao("Button1")->click();
        QCOMPARE(encerrado.count(), 1);
    }

    // Without the public key the updater cannot update and says so before
    // downloading anything; without the server it says to check the connection.
    void naoPodeAtualizar()
    {
        {
            Atualizador a(configuracao(false), false);
            a.janela->show();
            a.dialogos.respostas = {true};
            const qsizetype antes = https_.pedidos().size();
            a.botao("btnDownLoad")->click();
            QVERIFY(QTest::qWaitFor([&] { return !a.dialogos.erros.isEmpty(); }, 10000));
            QVERIFY(a.dialogos.erros.first().contains(QStringLiteral("atualizacao/chave_publica")));
            QCOMPARE(https_.pedidos().size(), antes);
        }
        Configuracao semServidor = configuracao();
        semServidor.porta = int(PortaLivre());
        Atualizador a(semServidor, false);
        a.janela->show();
        a.botao("btnDownLoad")->click();
        QVERIFY(QTest::qWaitFor([&] { return !a.dialogos.mostradas.isEmpty(); }, 10000));
        QCOMPARE(a.dialogos.mostradas, QStringList{QStringLiteral(
                                           "Antes de continuar e atualizaro programa verifique sua conexão de "
                                           "internet, pois foi detectado um erro na conexão. Por favor corrija e "
                                           "tente novamente.")});
        QVERIFY(a.botao("btnDownLoad")->isEnabled());
    }
};

QTEST_MAIN(TstAtualizador)
#include "tst_atualizador.moc"
