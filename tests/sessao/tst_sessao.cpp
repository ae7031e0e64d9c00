/*
 * Checks how a session is filled from an account record, when the daily limit blocks it and which
 * database errors count as a lost connection. Accounts are built in memory by conta and passed to
 * PreencherSessao, and the resulting fields and display texts are compared. The other tests are
 * table driven and call the deciding functions directly, so no server is contacted.
 */
#include "base/banco_de_dados.h"
#include "sessao/inicio_da_sessao.h"
#include "sessao/login.h"

#include <QTest>

namespace {

// Sets only three columns; a test adds the ones it needs, and the rest show how unset values are
// read.
Conta conta(const QString &usuario, const QString &ativo)
{
    Conta c;
    c.setValor(QStringLiteral("id"), 7);
    c.setValor(QStringLiteral("Usuario"), usuario);
    c.setValor(QStringLiteral("ativo"), ativo);
    return c;
}

} // namespace

class TstSessao : public QObject {
    Q_OBJECT

private slots:
    void sessaoDaConta()
    {
        Conta c = conta(QStringLiteral("demo"), QStringLiteral("S"));
        c.setValor(QStringLiteral("NomeApres"), QStringLiteral("ESCRITÓRIO MODELO"));
        c.setValor(QStringLiteral("Codigo"), QStringLiteral("0308"));
        c.setValor(QStringLiteral("Praca"), QStringLiteral("JI-PARANÁ"));
        c.setValor(QStringLiteral("Sequencial"), 41);
        c.setValor(QStringLiteral("SecArq"), QStringLiteral("2"));
        c.setValor(QStringLiteral("Solicitacao"), QStringLiteral("N"));
        Sessao s;
        // Date and time are passed in, so the result does not hang on the day the test runs.
        PreencherSessao(s, c, QDate(2026, 12, 14), QTime(9, 30));
        // The code stays text: as a number, 0308 would lose its leading zero.
        QCOMPARE(s.aprescod, QStringLiteral("0308"));
        // The accent is removed on the way into the session.
        QCOMPARE(s.cidade, QStringLiteral("JI-PARANA"));
        QCOMPARE(s.seqnum, 41);
        QCOMPARE(s.maxtit, 0);
        QCOMPARE(s.Gerados, 0); // an empty count reads as 0
        // The flag is the reverse of the column: "N" in Solicitacao turns semsoli on.
        QVERIFY(s.semsoli);
        QCOMPARE(s.idConta, 7);
        QCOMPARE(TextoDoCodigo(s), QStringLiteral("Código: 0308"));
        QCOMPARE(TextoDoMaximo(s), QString());

        // Once Codigoprinc is set it wins over Codigo. The same Sessao is filled again, so the
        // earlier 0308 must be overwritten.
        c.setValor(QStringLiteral("Codigoprinc"), QStringLiteral("123"));
        PreencherSessao(s, c, QDate(2026, 12, 14), QTime(9, 30));
        QCOMPARE(s.aprescod, QStringLiteral("123"));
        QCOMPARE(TextoDoCodigo(s), QStringLiteral("Código: 123"));
    }

    void limiteDiario_data()
    {
        QTest::addColumn<qint64>("maxtit");
        QTest::addColumn<qint64>("gerados");
        QTest::addColumn<bool>("bloqueado");
        // Reaching the limit already blocks: the test is generated >= maximum, not only above it.
        QTest::newRow("5 de 5") << qint64(5) << qint64(5) << true;
        QTest::newRow("6 de 5") << qint64(5) << qint64(6) << true;
        QTest::newRow("4 de 5") << qint64(5) << qint64(4) << false;
        // A maximum of zero means no limit, so even 900 titles do not block.
        QTest::newRow("sem limite") << qint64(0) << qint64(900) << false;
        QTest::newRow("nenhum gerado") << qint64(5) << qint64(0) << false;
    }

    void limiteDiario()
    {
        QFETCH(qint64, maxtit);
        QFETCH(qint64, gerados);
        QFETCH(bool, bloqueado);
        Sessao s;
        s.maxtit = maxtit;
        s.Gerados = gerados;
        QCOMPARE(DiaBloqueado(s), bloqueado);
        if (maxtit != 0) {
            QCOMPARE(TextoDoMaximo(s), QStringLiteral("Máximo de títulos diário: ") + QString::number(maxtit));
            QCOMPARE(TextoDosGerados(s), QStringLiteral("Títulos gerados no dia: ") + QString::number(gerados));
        }
    }

    void perdaDeConexao_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("fatal");
        QTest::newRow("perdida na consulta") << 2013 << "Lost connection to MySQL server during query" << true;
        // With code 0 the text alone must decide, even with a detail after the known message.
        QTest::newRow("texto com detalhe") << 0 << "Lost connection to MySQL server during query (reading)" << true;
        QTest::newRow("servidor sumiu") << 2006 << "MySQL server has gone away" << true;
        QTest::newRow("host desconhecido") << 2005 << "Unknown server host 'x' (-2)" << true;
        QTest::newRow("texto host desconhecido") << 0 << "Unknown host 'x'" << true;
        // Code 2002 covers both a timeout and a refusal, so the number in parentheses decides: 110
        // is fatal, while 115 below is not.
        QTest::newRow("tempo esgotado") << 2002 << "Can't connect to server on '10.1.1.1' (110)" << true;
        QTest::newRow("texto tempo esgotado") << 0 << "Cannot connect to server on host 'srv': Connection timed out"
                                              << true;
        QTest::newRow("recusada") << 2002 << "Can't connect to server on '127.0.0.1' (115)" << false;
        QTest::newRow("texto recusada") << 0 << "Cannot connect to server on host 'srv': Connection refused" << false;
        // Without a code, a timeout counts only if the text names the session's own host, which
        // the test passes as "srv".
        QTest::newRow("tempo esgotado de outro host") << 0
                                                      << "Cannot connect to server on host 'outro': Connection timed out"
                                                      << false;
        // Code 2026 is not enough either: a timeout or a cut connection is a loss, but a rejected
        // certificate is not.
        QTest::newRow("tls, tempo esgotado") << 2026 << "TLS/SSL error: Connection timed out (110)" << true;
        QTest::newRow("tls, servidor caiu") << 2026 << "TLS/SSL error: unexpected eof while reading" << true;
        QTest::newRow("tls, certificado de outra autoridade")
            << 2026 << "TLS/SSL error: self-signed certificate in certificate chain" << false;
        // A refused login or a bad statement is an answer from a live server, so the connection is
        // not lost.
        QTest::newRow("senha do mysql") << 1045 << "Access denied for user 'vortelan'" << false;
        QTest::newRow("sql invalido") << 1064 << "You have an error in your SQL syntax" << false;
    }

    void perdaDeConexao()
    {
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QFETCH(bool, fatal);
        QCOMPARE(EhPerdaDeConexao(codigo, mensagem, QStringLiteral("srv")), fatal);
    }
};

QTEST_GUILESS_MAIN(TstSessao)
#include "tst_sessao.moc"
