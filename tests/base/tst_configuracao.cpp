/*
 * Checks how the program's INI file is found, read and refused. The tests write small files into
 * temporary folders and pass them to the reader. They cover the defaults, the switch between the
 * public login and a user's own, and error messages that name both the file and the key at fault.
 */
#include "base/configuracao.h"
#include "base/erro.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstConfiguracao : public QObject {
    Q_OBJECT

    static QString escrever(const QTemporaryDir &pasta, const QByteArray &conteudo)
    {
        const QString caminho = pasta.filePath(QStringLiteral("vortelan.ini"));
        QFile f(caminho);
        // A file that could not be opened is not reported here: the path is returned all the same,
        // and the test that uses it fails when reading.
        if (f.open(QIODevice::WriteOnly))
            f.write(conteudo);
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
        // Neither database name is in the file above, so both come from defaults.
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
        // A missing user and password is accepted, unlike a missing host or field key, which the
        // failure rows below show to be refused.
        QVERIFY(c.senhaMysql.isEmpty());
        // Both publica() and comLogin() return a changed copy. The login is replaced, while the
        // rest, such as the server, stays as it was read.
        const Configuracao publica = c.publica();
        QCOMPARE(publica.usuarioMysql, QStringLiteral("vortelan_publico"));
        QVERIFY(publica.senhaMysql.isEmpty());
        const Configuracao daSessao = c.comLogin(QStringLiteral("maria"), QStringLiteral("x"));
        QCOMPARE(daSessao.usuarioMysql, QStringLiteral("maria"));
        QCOMPARE(daSessao.servidor, c.servidor);
    }

    void falhasNomeiamArquivoEChave_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("trecho");
        // Begins with keys of the server section and then opens the next one, so each row must put
        // its own server lines before it.
        const QByteArray resto = "usuario=u\nsenha=s\n[criptografia]\nsenha_contas=k\n";
        QTest::newRow("sem host") << QByteArray("[servidor]\n" + resto) << QStringLiteral("servidor/host");
        QTest::newRow("sem chave de campos") << QByteArray("[servidor]\nhost=h\nusuario=u\nsenha=s\n")
                                             << QStringLiteral("criptografia/senha_contas");
        QTest::newRow("porta invalida") << QByteArray("[servidor]\nhost=h\nporta=abc\n" + resto)
                                        << QStringLiteral("servidor/porta");
        // Ports end at 65535, so 70000 is a valid number but not a valid port. The row above
        // covers text that is no number at all.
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
            // The path is checked as well as the key, because the file may come from more than one
            // place and the message must say which one was read.
            QVERIFY2(e.mensagem().contains(caminho), qPrintable(e.mensagem()));
        }
    }

    void arquivoAusente()
    {
        QTemporaryDir pasta;
        QVERIFY_THROWS_EXCEPTION(Erro, Configuracao::Ler(pasta.filePath(QStringLiteral("nao-existe.ini"))));
    }

    void localizacao()
    {
        QTemporaryDir pasta;
        // A path given explicitly wins and is returned as it is, even though nothing exists there.
        QCOMPARE(Configuracao::Localizar(QStringLiteral("/x/y.ini"), pasta.path()), QStringLiteral("/x/y.ini"));
        QVERIFY(Configuracao::Localizar(QString(), pasta.path()).endsWith(QStringLiteral("Vortelan/vortelan.ini")));
        // The same call now gives another answer, because a file in the program's folder comes
        // before the fallback. Its content is not examined: this one lacks the required host.
        escrever(pasta, "[servidor]\n");
        QCOMPARE(Configuracao::Localizar(QString(), pasta.path()), pasta.filePath(QStringLiteral("vortelan.ini")));
    }
};

QTEST_GUILESS_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
