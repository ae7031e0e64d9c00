// The update at start-up, on a MariaDB server of the test's own (the shared
// one must keep its published version for the tests beside this one) and a
// real HTTPS server: which published versions force the updater, and the
// whole road with the real program: found at start, downloaded, checked,
// unpacked, swapped in and started, and the leftovers gone at the next start.
#include "app/core/preferencias.h"
#include "app/gui/TfrmRequerimento.h"
#include "base/ambiente.h"
#include "base/banco_de_dados.h"
#include "base/registro_de_logs.h"
#include "dialogos_roteirizados.h"
#include "funcoes/versao.h"
#include "servidor_de_teste.h"
#include "arquivos_de_teste.h"
#include "servidor_https.h"

#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ServidorDeTeste;

namespace {

// The "new version": a small program that says it started, and with what,
// followed by a megabyte the shell never reads, so that the package is large
// enough to come in ten parts.
QByteArray ProgramaDeTeste()
{
    QByteArray programa = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/iniciado.txt\"\nexit 0\n";
    QRandomGenerator gerador(3);
    while (programa.size() < (1 << 20))
        programa.append(char(gerador.bounded(256)));
    return programa;
}

} // namespace

class TstAtualizacaoNaPartida : public QObject {
    Q_OBJECT

    QTemporaryDir base_;
    QString servidor_;
    QString ini_;
    QProcessEnvironment ambiente_ = QProcessEnvironment::systemEnvironment();
    ServidorHttps https_;

    ProcessoExecutado script(const QString &acao)
    {
        return Executar(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {acao}, {}, ambiente_);
    }

    bool publicarVersao(const QString &versao)
    {
        const ProcessoExecutado e =
            Admin(IniDoAdmin(ini_), {QStringLiteral("versao"), QStringLiteral("--programa"), QStringLiteral("Vortelan"),
                                     QStringLiteral("--versao"), versao});
        if (e.codigo != 0)
            qWarning("%s", qPrintable(e.tudo()));
        return e.codigo == 0;
    }

    void semVersaoPublicada()
    {
        const Configuracao admin = Configuracao::Ler(IniDoAdmin(ini_));
        BancoDeDados banco = BancoDeDados::Servidor(admin, admin.bancoVersoes, nullptr, nullptr);
        banco.conectar();
        banco.executar(QStringLiteral("DELETE FROM progatu WHERE Programa = 'Vortelan'"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(base_.isValid());
        servidor_ = base_.filePath(QStringLiteral("servidor"));
        ini_ = base_.filePath(QStringLiteral("vortelan.ini"));
        ambiente_.insert(QStringLiteral("VORTELAN_SERVIDOR_PASTA"), servidor_);
        ambiente_.insert(QStringLiteral("VORTELAN_PORTA"), QString::number(PortaLivre()));
        const ProcessoExecutado partida = script(QStringLiteral("start"));
        QVERIFY2(partida.codigo == 0, qPrintable(partida.tudo()));
        QVERIFY(QFile::copy(servidor_ + QStringLiteral("/admin.ini"), IniDoAdmin(ini_)));
        QCOMPARE(Admin(IniDoAdmin(ini_), {QStringLiteral("criar-esquema")}).codigo, 0);

        // The notary's key pair, and the test program published with it.
        const ProcessoExecutado chaves = Admin(
            IniDoAdmin(ini_), {QStringLiteral("chave"), QStringLiteral("gerar"), QStringLiteral("--chave-privada"),
                               base_.filePath(QStringLiteral("privada.pem")), QStringLiteral("--chave-publica"),
                               base_.filePath(QStringLiteral("publica.pem"))});
        QVERIFY2(chaves.codigo == 0, qPrintable(chaves.tudo()));
        const QString linha = chaves.saida.section(QStringLiteral("chave_publica="), 1).trimmed();
        QVERIFY(!linha.isEmpty());
        QCOMPARE(QFile::permissions(base_.filePath(QStringLiteral("privada.pem"))),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QVERIFY(GravarArquivo(base_.filePath(QStringLiteral("novo")), ProgramaDeTeste()));
        QVERIFY(QDir().mkpath(https_.raiz() + QStringLiteral("/db")));
        const ProcessoExecutado publicado = Admin(
            IniDoAdmin(ini_),
            {QStringLiteral("publicar"), QStringLiteral("--executavel"), base_.filePath(QStringLiteral("novo")),
             QStringLiteral("--versao"), QStringLiteral("9.9.9.9"), QStringLiteral("--chave-privada"),
             base_.filePath(QStringLiteral("privada.pem")), QStringLiteral("--pasta"), https_.raiz() + QStringLiteral("/db")});
        QVERIFY2(publicado.codigo == 0, qPrintable(publicado.tudo()));
        QVERIFY(https_.iniciar());

        // The presenters' configuration, with where and how updates are checked.
        QVERIFY(QFile::copy(servidor_ + QStringLiteral("/vortelan.ini"), ini_));
        QFile::setPermissions(ini_, QFile::ReadOwner | QFile::WriteOwner);
        QSettings ini(ini_, QSettings::IniFormat);
        ini.setValue(QStringLiteral("atualizacao/url_base"), https_.url().toString());
        ini.setValue(QStringLiteral("atualizacao/chave_publica"), linha);
        ini.setValue(QStringLiteral("atualizacao/ca"), https_.ca());
        ini.sync();
        QCOMPARE(ini.status(), QSettings::NoError);
    }

    void cleanupTestCase() { script(QStringLiteral("stop")); }

    // At start the published version is compared as text: any difference,
    // older or newer, opens the forced updater before the login; equal
    // texts, no published version, or developer mode go to the login.
    void decisaoNaPartida_data()
    {
        QTest::addColumn<QString>("publicada"); // "-": none
        QTest::addColumn<bool>("desenvolvedor");
        QTest::addColumn<bool>("atualiza");
        QTest::newRow("mais nova") << "9.9.9.9" << false << true;
        QTest::newRow("mais antiga") << "0.0.0.1" << false << true;
        QTest::newRow("igual") << Funcoes::VersaoDoPrograma() << false << false;
        QTest::newRow("nenhuma publicada") << "-" << false << false;
        QTest::newRow("dev.dev") << "9.9.9.9" << true << false;
    }

    void decisaoNaPartida()
    {
        QFETCH(QString, publicada);
        QFETCH(bool, desenvolvedor);
        QFETCH(bool, atualiza);
        const auto restaurar = qScopeGuard([this] { publicarVersao(QStringLiteral("9.9.9.9")); });
        if (publicada == u"-")
            semVersaoPublicada();
        else
            QVERIFY(publicarVersao(publicada));
        QTemporaryDir pasta;
        if (desenvolvedor)
            QVERIFY(GravarArquivo(pasta.filePath(QStringLiteral("dev.dev")), ""));
        RegistroDeLogs logs;
        DialogosRoteirizados dialogos;
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Ambiente ambiente{Configuracao::Ler(ini_), pasta.path(), ModoDesenvolvedor(pasta.path()), &logs, &dialogos, {}, {}};
        TfrmRequerimento janela(ambiente);
        QSignalSpy aberto(&janela, &TfrmRequerimento::atualizadorAberto);
        janela.show();
        // The login window is there at once; the version check decides behind it.
        QVERIFY(QTest::qWaitFor([&] { return janela.janelaDeLogin() && janela.janelaDeLogin()->isVisible(); }, 20000));
        QVERIFY(QTest::qWaitFor([&] {
            return !aberto.isEmpty() || (janela.janelaDeLogin() && janela.janelaDeLogin()->pronto());
        }, 20000));
        QCOMPARE(!aberto.isEmpty(), atualiza);
        QTRY_COMPARE(janela.janelaDeLogin() != nullptr, !atualiza);
        if (atualiza) {
            Tfrmatualziadors *atualizador = janela.janelaDoAtualizador();
            QVERIFY(atualizador && atualizador->forcar);
            // Leaving the forced updater ends the program.
            atualizador->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            QVERIFY(QTest::qWaitFor([&] { return !janela.isVisible(); }, 5000));
            QVERIFY(!janela.janelaDeLogin());
        }
        QVERIFY(dialogos.mostradas.isEmpty());
    }

    // The real program on a program folder of its own: it finds version
    // 9.9.9.9 at start, updates by itself, ends, swaps the executables and
    // starts the new one with the same arguments; the old one stays as
    // OLD-Vortelan. Started again, the program removes what is left.
    void deAPontaAPonta()
    {
        QTemporaryDir pasta;
        const QString programa = pasta.filePath(QStringLiteral("Vortelan"));
        QVERIFY(QFile::copy(QStringLiteral(VORTELAN_PROGRAMA), programa));
        const QByteArray original = LerArquivo(programa);
        // Its user's settings apart, with the firewall notice already seen.
        QTemporaryDir configuracoes;
        QVERIFY(QDir().mkpath(configuracoes.filePath(QStringLiteral("Vortelan"))));
        QVERIFY(GravarArquivo(configuracoes.filePath(QStringLiteral("Vortelan/Vortelan.conf")), "[General]\nAviso=True\n"));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracoes.path());
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QStringList argumentos{QStringLiteral("--pasta"), pasta.path(), QStringLiteral("--config"), ini_};

        QProcess vortelan;
        vortelan.setProcessEnvironment(ambiente);
        vortelan.setProcessChannelMode(QProcess::MergedChannels);
        vortelan.start(programa, argumentos);
        QVERIFY(vortelan.waitForStarted());
        const bool terminou = vortelan.waitForFinished(90000);
        if (!terminou)
            vortelan.kill();
        QVERIFY2(terminou, vortelan.readAll().constData());
        QCOMPARE(vortelan.exitStatus(), QProcess::NormalExit);

        // The new program started, from the executable's own path, with the same arguments.
        const QString iniciado = pasta.filePath(QStringLiteral("iniciado.txt"));
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(iniciado); }, 10000));
        QCOMPARE(QString::fromUtf8(LerArquivo(iniciado)).split(u'\n', Qt::SkipEmptyParts), argumentos);
        QCOMPARE(LerArquivo(programa), ProgramaDeTeste());
        QVERIFY(QFileInfo(programa).isExecutable());
        QCOMPARE(LerArquivo(pasta.filePath(QStringLiteral("OLD-Vortelan"))), original);
        for (const char *resto : {"Atualiza/Vortelan", "Atualiza/Vortelan.zip", "Atualiza/Vortelan.zip.sig"})
            QVERIFY2(!QFileInfo::exists(pasta.filePath(QString::fromLatin1(resto))), resto);
        // Ten parts, each its own range.
        QCOMPARE(https_.pedidos().filter(QRegularExpression(QStringLiteral("^GET 206 bytes="))).size(), 10);

        // The next start of the program (the real one again, at the version
        // the server now publishes) removes the leftovers and goes to the login.
        QVERIFY(QFile::remove(programa));
        QVERIFY(QFile::copy(pasta.filePath(QStringLiteral("OLD-Vortelan")), programa));
        const auto restaurar = qScopeGuard([this] { publicarVersao(QStringLiteral("9.9.9.9")); });
        QVERIFY(publicarVersao(Funcoes::VersaoDoPrograma()));
        QProcess seguinte;
        seguinte.setProcessEnvironment(ambiente);
        seguinte.setProcessChannelMode(QProcess::MergedChannels);
        seguinte.start(programa, argumentos + QStringList{QStringLiteral("--medir-partida")});
        QVERIFY(seguinte.waitForStarted());
        QVERIFY2(seguinte.waitForFinished(60000), seguinte.readAll().constData());
        QCOMPARE(seguinte.exitCode(), 0); // the login window appeared
        QVERIFY(!QFileInfo::exists(pasta.filePath(QStringLiteral("OLD-Vortelan"))));
        QVERIFY(!QFileInfo::exists(pasta.filePath(QStringLiteral("Atualiza"))));
    }
};

QTEST_MAIN(TstAtualizacaoNaPartida)
#include "tst_atualizacao_na_partida.moc"
