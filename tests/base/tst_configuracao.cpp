/*
 * Reads, finds and derives the program's settings from real INI files in temporary folders. One
 * helper writes a case's text to disk, and the reading tests hand its path to Configuracao::Ler,
 * then look at the fields or at the Erro thrown. The search test builds four candidate places
 * instead, points XDG_CONFIG_HOME at one of them and compares the path that
 * Configuracao::Localizar returns. Tests with rows take them from the slot of the same name ending
 * in _data, which QtTest runs first.
 */
#include "base/configuracao.h"
#include "base/erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

class TstConfiguracao : public QObject {
    Q_OBJECT

    static QString escrever(const QTemporaryDir &pasta, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(QStringLiteral("vortelan.ini"));
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(conteudo);
        // Leaving the function destroys f, which flushes and closes the file before the caller
        // reads it. The folder belongs to the caller and must outlive each use of this path.
        return caminho;
    }

private slots:
    void completa()
    {
        QTemporaryDir pasta;
        const Configuracao c = Configuracao::Ler(escrever(pasta, "[servidor]\nhost=10.0.0.5\nporta=3307\n"
                                                                 "usuario=vortelan\nsenha=s3gr3do\n"
                                                                 "[criptografia]\nsenha_contas=k1\n"));
        QCOMPARE(c.servidor, QStringLiteral("10.0.0.5"));
        QCOMPARE(c.porta, 3307);
        QCOMPARE(c.senhaMysql, QStringLiteral("s3gr3do"));
        // The file names neither database, so these two values are the defaults a reading falls
        // back on.
        QCOMPARE(c.bancoContas, QStringLiteral("cartenvioarq"));
        QCOMPARE(c.bancoVersoes, QStringLiteral("registro_atualizar"));
        QCOMPARE(c.senhaCamposContas, QStringLiteral("k1"));
    }

    // A presenter's file names no login: before login the program is the public account.
    void semLoginUsaAContaPublica()
    {
        QTemporaryDir pasta;
        const Configuracao c =
            Configuracao::Ler(escrever(pasta, "[servidor]\nhost=10.0.0.5\n[criptografia]\nsenha_contas=k1\n"));
        // A missing password is no error: the file loads and the field stays empty, unlike a
        // missing host or accounts key.
        QVERIFY(c.senhaMysql.isEmpty());
        const Configuracao publica = c.publica();
        QCOMPARE(publica.usuarioMysql, QStringLiteral("vortelan_publico"));
        QVERIFY(publica.senhaMysql.isEmpty());
        // The login replaces the user while the server read from the file is carried over. c is
        // const, so both derived configurations are separate values.
        const Configuracao daSessao = c.comLogin(QStringLiteral("maria"), QStringLiteral("x"));
        QCOMPARE(daSessao.usuarioMysql, QStringLiteral("maria"));
        QCOMPARE(daSessao.servidor, c.servidor);
    }

    void falhasNomeiamArquivoEChave_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("trecho");
        // This text starts inside the [servidor] section and completes whatever lines come before
        // it, so each row that uses it lacks or spoils one key only.
        const QByteArray resto = "usuario=u\nsenha=s\n[criptografia]\nsenha_contas=k\n";
        QTest::newRow("sem host") << QByteArray("[servidor]\n" + resto) << QStringLiteral("servidor/host");
        // Written out in full because the shared ending carries the very key this row leaves out.
        QTest::newRow("sem chave de campos") << QByteArray("[servidor]\nhost=h\nusuario=u\nsenha=s\n")
                                             << QStringLiteral("criptografia/senha_contas");
        QTest::newRow("porta invalida") << QByteArray("[servidor]\nhost=h\nporta=abc\n" + resto)
                                        << QStringLiteral("servidor/porta");
        // 70000 converts to a number but is above 65535, the highest TCP port, so the conversion
        // alone is not enough to accept it.
        QTest::newRow("porta fora da faixa") << QByteArray("[servidor]\nhost=h\nporta=70000\n" + resto)
                                             << QStringLiteral("servidor/porta");
    }

    void falhasNomeiamArquivoEChave()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, trecho);
        QTemporaryDir pasta;
        const QString caminho = escrever(pasta, conteudo);
        try {
            Configuracao::Ler(caminho);
            QFAIL("the configuration should have been refused");
        } catch (const Erro &e) {
            QVERIFY2(e.mensagem().contains(trecho), qPrintable(e.mensagem()));
            // The key alone would not tell the user which of the possible files to correct, so the
            // path has to be in the message too.
            QVERIFY2(e.mensagem().contains(caminho), qPrintable(e.mensagem()));
        }
    }

    void arquivoAusente()
    {
        QTemporaryDir pasta;
        QVERIFY_THROWS_EXCEPTION(Erro, Configuracao::Ler(pasta.filePath(QStringLiteral("nao-existe.ini"))));
    }

    // The order of the search, on real files: the command line, the program
    // folder, the user's configuration folder, then the system's file.
    void localizacao_data()
    {
        QTest::addColumn<bool>("naLinha");
        QTest::addColumn<bool>("naPasta");
        QTest::addColumn<bool>("doUsuario");
        QTest::addColumn<bool>("doSistema");
        QTest::addColumn<QString>("escolhido");
        QTest::newRow("linha vence todos") << true << true << true << true << QStringLiteral("linha");
        QTest::newRow("pasta vence usuario e sistema") << false << true << true << true << QStringLiteral("pasta");
        QTest::newRow("usuario vence sistema") << false << false << true << true << QStringLiteral("usuario");
        QTest::newRow("so o do sistema") << false << false << false << true << QStringLiteral("sistema");
        // With no file anywhere a path is still returned, the user's one, so that the reading
        // after it fails with a place where the file can be put.
        QTest::newRow("nenhum nomeia o do usuario") << false << false << false << false << QStringLiteral("usuario");
    }

    void localizacao()
    {
        QFETCH(bool, naLinha);
        QFETCH(bool, naPasta);
        QFETCH(bool, doUsuario);
        QFETCH(bool, doSistema);
        QFETCH(QString, escolhido);
        QTemporaryDir raiz;
        // Makes the folder in every case and the file only when asked. The path comes back either
        // way, so a row can also expect a candidate that does not exist.
        const auto ini = [&raiz](const QString &pasta, bool existe) {
            QDir().mkpath(raiz.filePath(pasta));
            const QString caminho = raiz.filePath(pasta + QStringLiteral("/vortelan.ini"));
            if (existe) {
                QFile f(caminho);
                // The lambda returns a value, so QVERIFY, which expands to a plain return, cannot
                // be used in it; a failed preparation ends the run instead.
                if (!f.open(QIODevice::WriteOnly) || f.write("[servidor]\nhost=h\n[criptografia]\nsenha_contas=k\n") < 0)
                    qFatal("cannot write %s", qPrintable(caminho));
            }
            return caminho;
        };
        // The keys are the words of the "escolhido" column. The user's file sits in
        // config/Vortelan because the search adds the program's folder to XDG_CONFIG_HOME.
        const QMap<QString, QString> arquivos{
            {QStringLiteral("linha"), ini(QStringLiteral("linha"), naLinha)},
            {QStringLiteral("pasta"), ini(QStringLiteral("programa"), naPasta)},
            {QStringLiteral("usuario"), ini(QStringLiteral("config/Vortelan"), doUsuario)},
            {QStringLiteral("sistema"), ini(QStringLiteral("etc/vortelan"), doSistema)},
        };
        // Has to be set before the search, or the real configuration folder of whoever runs the
        // test would be looked at.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz.filePath(QStringLiteral("config"))));

        // An empty first argument stands for a command line without the option.
        const QString achado = Configuracao::Localizar(naLinha ? arquivos[QStringLiteral("linha")] : QString(),
                                                       raiz.filePath(QStringLiteral("programa")),
                                                       arquivos[QStringLiteral("sistema")]);
        QCOMPARE(achado, arquivos[escolhido]);
        // False in the last row only, where no candidate was written; there the path is judged by
        // the error it leads to.
        if (QFileInfo::exists(achado)) {
            QCOMPARE(Configuracao::Ler(achado).arquivo, achado);
        } else {
            try {
                Configuracao::Ler(achado);
                QFAIL("a missing file should have been refused");
            } catch (const Erro &e) {
                QVERIFY2(e.mensagem().contains(arquivos[QStringLiteral("usuario")]), qPrintable(e.mensagem()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
