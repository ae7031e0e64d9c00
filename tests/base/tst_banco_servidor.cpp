/*
 * Runs the database layer, the account class and the opening of a session against a real MariaDB,
 * started by a script on a free port and stopped at the end. The first slot starts the server,
 * reads the administrator's configuration and creates the schema; the tests then build their own
 * connections from that configuration. They cover TLS, what reaches the logs, lost connections,
 * transactions and a presenter's account. Qt Test runs slots in the order they are declared, and
 * the last test depends on that, because it kills the server the others use.
 */
#include "base/acesso_ao_servidor.h"
#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "sessao/contas.h"
#include "sessao/inicio_da_sessao.h"
#include "base/modo_desenvolvedor.h"
#include "base/registro_de_logs.h"
#include "servidor_de_teste.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <csignal>
#include <thread>

using namespace ServidorDeTeste;

// A MariaDB of this test's own, which it stops and kills.
class TstBancoServidor : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // Chosen once and kept for the whole run. The restart in servidorDerrubado uses it again,
    // which is how a connection configured earlier finds the new server process.
    QString porta_;
    // Empty until initTestCase fills it. The tests dereference it unchecked, which holds because
    // Qt Test runs no test function after initTestCase fails. A test that needs other values
    // changes a copy.
    std::optional<Configuracao> configuracao_;

    // Passes one command to the server script and returns its exit code, 0 meaning success. The
    // script's output is shown only when it fails.
    int script(const QString &comando)
    {
        // Starting from the current environment keeps PATH and the like for the script; the two
        // additions go into this copy and leave the test's own process as it was.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VORTELAN_SERVIDOR_PASTA"), pasta_.filePath(QStringLiteral("servidor")));
        env.insert(QStringLiteral("VORTELAN_PORTA"), porta_);
        const ProcessoExecutado e = Executar(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {comando}, {}, env);
        if (e.codigo != 0)
            qWarning("servidor-local.sh %s: %s", qPrintable(comando), qPrintable(e.tudo()));
        return e.codigo;
    }

    QString arquivoIni() const { return pasta_.filePath(QStringLiteral("servidor/vortelan.ini")); }

private slots:
    // The order matters: the port must be set before script() passes it on, and the configuration
    // lies in the server's folder, which is new and empty until the start. The schema comes last
    // because it needs a server that answers.
    void initTestCase()
    {
        porta_ = QString::number(PortaLivre());
        QCOMPARE(script(QStringLiteral("start")), 0);
        // The administrator's login: these tests make tables and kill connections.
        configuracao_ = Configuracao::Ler(IniDoAdmin(arquivoIni()));
        // Creates the tables, such as apres, that later tests query. A failure here ends the run
        // early instead of showing up as a missing table in each of them.
        const ProcessoExecutado esquema = Admin(IniDoAdmin(arquivoIni()), {QStringLiteral("criar-esquema")});
        QVERIFY2(esquema.codigo == 0, qPrintable(esquema.tudo()));
    }

    // Qt Test calls this even when initTestCase failed, so a server that did start is still
    // stopped. The temporary folder outlives the call, as it goes away with the test object.
    void cleanupTestCase() { script(QStringLiteral("stop")); }

    // The connection uses TLS and checks the server's certificate against the
    // configured authority; without one it reaches only this computer.
    void conexaoSegura_data()
    {
        QTest::addColumn<QString>("ca");       // "própria", "outra" or "nenhuma"
        QTest::addColumn<QString>("servidor"); // empty: the test server's
        QTest::addColumn<QString>("recusa");   // how the refusal starts; empty: connected
        QTest::newRow("autoridade do servidor") << "própria" << QString() << QString();
        QTest::newRow("outra autoridade")
            << "outra" << QString()
            << QStringLiteral("Não foi possível confirmar a identidade do servidor: o certificado dele não foi "
                              "emitido pela autoridade indicada na configuração (servidor/ca)");
        QTest::newRow("sem autoridade, este computador") << "nenhuma" << QString() << QString();
        // This address belongs to a block reserved for documentation, so no real machine is
        // involved. The expected text blames the configuration, not the network.
        QTest::newRow("sem autoridade, outro computador")
            << "nenhuma" << QStringLiteral("192.0.2.1")
            << QStringLiteral("A configuração não indica a autoridade certificadora do servidor (chave "
                              "\"servidor/ca\"); sem ela o Vortelan só se conecta a este computador (127.0.0.1), e "
                              "não a \"192.0.2.1\".");
    }

    // Each row changes a copy of the configuration and then either expects conectar() to refuse it
    // with a given text, or connects and checks that encryption was used exactly when an authority
    // was configured.
    void conexaoSegura()
    {
        QFETCH(QString, ca);
        QFETCH(QString, servidor);
        QFETCH(QString, recusa);
        // Holds the foreign certificate when there is one, and doubles as the folder given to the
        // developer mode. It has no dev.dev file, so that mode stays off.
        QTemporaryDir programa;
        Configuracao c = *configuracao_;
        if (!servidor.isEmpty())
            c.servidor = servidor;
        if (ca == u"nenhuma") {
            c.caDoServidor.clear();
        } else if (ca == u"outra") {
            // A fresh self-signed certificate serves as an authority that did not issue the
            // server's. The file is well formed, so the refusal has to come from checking the
            // issuer. The -nodes option leaves the key without a passphrase, which keeps openssl
            // from stopping to ask for one.
            c.caDoServidor = programa.filePath(QStringLiteral("outra.pem"));
            const ProcessoExecutado o = Executar(
                QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), programa.filePath(QStringLiteral("outra.key")),
                 QStringLiteral("-out"), c.caDoServidor, QStringLiteral("-days"), QStringLiteral("30"),
                 QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
            QVERIFY2(o.codigo == 0, qPrintable(o.tudo()));
        }
        // Rules out a refusal for the wrong reason: where an authority is configured, its file
        // must be readable before the connection is tried.
        QVERIFY(ca == u"nenhuma" || QFileInfo(c.caDoServidor).isReadable());
        RegistroDeLogs logs;
        ModoDesenvolvedor modo(programa.path());
        BancoDeDados banco = BancoDeDados::Servidor(c, c.bancoContas, &logs, &modo);
        if (!recusa.isEmpty()) {
            try {
                // Only conectar() is inside the try, so an error thrown while building the objects
                // fails the test instead of passing for the expected refusal. QFAIL returns from
                // the function and is not caught below.
                banco.conectar();
                QFAIL("conectado");
            } catch (const ErroDeBanco &e) {
                QVERIFY2(e.mensagem().startsWith(recusa), qPrintable(e.mensagem()));
                // A connection that was never made is a refusal, not a loss. The difference
                // matters to the program, where only a loss ends it.
                QVERIFY(!e.perdaDeConexao());
            }
            return;
        }
        banco.conectar();
        // The row has the variable's name in column 0 and its value in column 1. The value is
        // empty when the session is not encrypted.
        QSqlQuery cifra = banco.executar(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        QVERIFY(cifra.next());
        // Both comparisons match one boolean against another. With the server's own authority both
        // sides are false: there is a cipher and no warning. With none, both are true: the cipher
        // is empty and the log carries the warning.
        QCOMPARE(cifra.value(1).toString().isEmpty(), ca == u"nenhuma");
        QCOMPARE(logs.erros().join(u'\n').contains(QStringLiteral("não usa TLS")), ca == u"nenhuma");
    }

    // Runs the same statement with developer mode off and then on, and expects one copy in the
    // log, with its placeholder and without the bound value.
    void valoresNuncaNoRegistroSql()
    {
        QTemporaryDir programa;
        RegistroDeLogs logs;
        ModoDesenvolvedor modo(programa.path());
        BancoDeDados banco = BancoDeDados::Servidor(*configuracao_, configuracao_->bancoContas, &logs, &modo);
        banco.conectar();
        banco.executar(QStringLiteral("SELECT COUNT(*) FROM apres WHERE Usuario = ?"), {QStringLiteral("segredo")});
        // The single entry is the log's heading, as the full comparison at the end shows.
        QCOMPARE(logs.sql().size(), 1); // outside developer mode nothing is logged

        // An empty file with this name in the program's folder turns developer mode on. The mode
        // object already exists by now, so the test also shows that a marker created later takes
        // effect without a new connection.
        QFile marcador(programa.filePath(QStringLiteral("dev.dev")));
        QVERIFY(marcador.open(QIODevice::WriteOnly));
        marcador.close();
        banco.executar(QStringLiteral("SELECT COUNT(*) FROM apres WHERE Usuario = ?"), {QStringLiteral("segredo")});
        banco.desconectar();
        // The first run of the statement left no trace, the second left its text with the question
        // mark, and the disconnection adds a line naming the database.
        QCOMPARE(logs.sql(), (QStringList{QStringLiteral("Relatorio de Sql"),
                                          QStringLiteral("SELECT COUNT(*) FROM apres WHERE Usuario = ?"),
                                          QStringLiteral("Disconnect: cartenvioarq")}));
    }

    // What a user may read of a failure holds no statement; developer mode
    // keeps the statement in the SQL log.
    void falhaSemInstrucao()
    {
        QTemporaryDir programa;
        // Here the marker exists before the first statement, so the failing one is logged.
        QFile marcador(programa.filePath(QStringLiteral("dev.dev")));
        QVERIFY(marcador.open(QIODevice::WriteOnly));
        marcador.close();
        RegistroDeLogs logs;
        ModoDesenvolvedor modo(programa.path());
        BancoDeDados banco = BancoDeDados::Servidor(*configuracao_, configuracao_->bancoContas, &logs, &modo);
        const QString instrucao = QStringLiteral("SELECT coluna FROM tabela_que_nao_existe WHERE id = ?");
        try {
            // There is no conectar() before this: executar opens the connection itself when it is
            // needed.
            banco.executar(instrucao, {1});
            QFAIL("the statement should have failed");
        } catch (const ErroDeBanco &e) {
            QVERIFY2(!e.mensagem().contains(QStringLiteral("SELECT")), qPrintable(e.mensagem()));
            // The server rejected the statement but the connection survived, so the program may go
            // on.
            QVERIFY(!e.perdaDeConexao());
        }
        QVERIFY(logs.sql().last().contains(instrucao));
    }

    // A server that stops answering in the middle of a statement: the wait
    // ends after the configured time and counts as a lost connection.
    void servidorQueNaoResponde()
    {
        Configuracao c = *configuracao_;
        // Far shorter than the 60 seconds the statement sleeps. If this limit were ignored, the
        // statement would finish normally and the test would reach QFAIL.
        c.esperaPorResposta = 2;
        BancoDeDados banco = BancoDeDados::Servidor(c, c.bancoContas, nullptr, nullptr);
        banco.conectar();
        try {
            banco.executar(QStringLiteral("SELECT SLEEP(60)"));
            QFAIL("the statement should have been given up");
        } catch (const ErroDeBanco &e) {
            QVERIFY2(e.perdaDeConexao(), qPrintable(e.mensagem()));
        }
    }

    // The presenter's own row, read and started on the presenter's own login.
    void contaDoApresentante()
    {
        // A name of its own keeps this account apart from rows and logins left by other tests on
        // the same server.
        const QString usuario = usuarioUnico(QStringLiteral("protegida"));
        QCOMPARE(Admin(IniDoAdmin(arquivoIni()),
                       {QStringLiteral("conta"), QStringLiteral("criar"), QStringLiteral("--Usuario"), usuario,
                        QStringLiteral("--Senha"), QStringLiteral("segredo"), QStringLiteral("--NomeApres"),
                        QStringLiteral("ESCRITÓRIO MODELO"), QStringLiteral("--ativo"), QStringLiteral("S"),
                        QStringLiteral("--DtMov"), QStringLiteral("2024-01-02")})
                     .codigo,
                 0);
        // A second connection with the administrator's rights, used below to change the row behind
        // the presenter's back.
        BancoDeDados admin = BancoDeDados::Servidor(*configuracao_, configuracao_->bancoContas, nullptr, nullptr);
        admin.conectar();
        // Starts from the file as the script left it, not from the administrator's version, and
        // replaces only the login.
        const Configuracao programa = Configuracao::Ler(arquivoIni()).comLogin(usuario, QStringLiteral("segredo"));
        BancoDeDados banco = BancoDeDados::Servidor(programa, programa.bancoContas, nullptr, nullptr);
        banco.conectar();
        const CifraDeCampos cifra(programa.senhaCamposContas);
        Contas contas(banco, cifra);

        // The presenter's login goes only over TLS.
        QSqlQuery tls = banco.executar(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        QVERIFY(tls.next() && !tls.value(1).toString().isEmpty());

        std::optional<Conta> achada = contas.minhaConta();
        QVERIFY(achada);
        QCOMPARE(achada->texto(QStringLiteral("Usuario")), usuario);
        QCOMPARE(achada->texto(QStringLiteral("NomeApres")), QStringLiteral("ESCRITÓRIO MODELO"));
        QVERIFY(achada->texto(QStringLiteral("Senha")).isEmpty()); // not in the presenter's view

        // Starting a day returns true when it changed the row: the date is set, the sequence goes
        // back to 1 and the count of generated files to 0.
        QVERIFY(contas.iniciarDia(QDate(2026, 12, 14)));
        achada = contas.minhaConta();
        QCOMPARE(achada->valor(QStringLiteral("DtMov")).toDate(), QDate(2026, 12, 14));
        QCOMPARE(achada->texto(QStringLiteral("SecArq")), QStringLiteral("1"));
        QCOMPARE(achada->valor(QStringLiteral("gerados")).toInt(), 0);

        // A session read the row yesterday; meanwhile another one started the
        // server's day and made a file. The first resets nothing and takes
        // the row as it stands.
        const QDate hoje = DataDoServidor(banco).first;
        // The values 5 and 9 differ from the reset ones (1 and 0) and from those set later (2 and
        // 3), so each check below shows which state of the row was read.
        admin.executar(QStringLiteral("UPDATE apres SET DtMov = ?, SecArq = '5', gerados = 9 WHERE Usuario = ?"),
                       {hoje.addDays(-1), usuario});
        const Conta deOntem = contas.minhaConta().value();
        QVERIFY(contas.iniciarDia(hoje));
        // Stands for the other session's first file: the sequence goes from 1 to 2, and 3 items
        // are counted as generated.
        admin.executar(QStringLiteral("UPDATE apres SET SecArq = '2', gerados = 3 WHERE Usuario = ?"), {usuario});
        // The row already has today's date, so a second start returns false and resets nothing.
        QVERIFY(!contas.iniciarDia(hoje));
        Sessao sessao;
        // Receives the stale copy, with yesterday's date, 5 and 9, and must end with today, 2 and
        // 3. That is possible only by reading the row again. The last check confirms that the
        // stored sequence was not reset on the way.
        AbrirSessao(sessao, deOntem, contas);
        QCOMPARE(sessao.Dataser, hoje);
        QCOMPARE(sessao.seqarq, 2);
        QCOMPARE(sessao.Gerados, 3);
        QCOMPARE(contas.minhaConta()->texto(QStringLiteral("SecArq")), QStringLiteral("2"));

        // Another encryption password, or a damaged value: an error, never garbage.
        const CifraDeCampos outra(QStringLiteral("outra senha"));
        QVERIFY_THROWS_EXCEPTION(Erro, Contas(banco, outra).minhaConta());
        // Written directly by the administrator, past the encryption. It keeps the v1: prefix of a
        // stored value, but its content was not produced with this password.
        admin.executar(QStringLiteral("UPDATE apres SET NomeApres = ? WHERE Usuario = ?"),
                       {QStringLiteral("v1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), usuario});
        QVERIFY_THROWS_EXCEPTION(Erro, contas.minhaConta());
    }

    // A transaction ends confirmed or undone. A connection lost inside one is
    // not reopened behind the caller's back: later statements would run
    // outside it, unlocked and kept.
    void transacoes()
    {
        BancoDeDados banco = BancoDeDados::Servidor(*configuracao_, configuracao_->bancoContas, nullptr, nullptr);
        banco.conectar();
        // InnoDB is named because undoing needs a transactional engine. Creating the table only if
        // absent and replacing row 1 give the test a known start, with v at 0.
        banco.executar(
            QStringLiteral("CREATE TABLE IF NOT EXISTS transacao (id INT PRIMARY KEY, v INT) ENGINE=InnoDB"));
        banco.executar(QStringLiteral("REPLACE INTO transacao VALUES (1, 0)"));
        // Returns -1 for a missing row, a number that no step here writes, so it cannot pass for a
        // stored value.
        const auto valor = [&banco] {
            QSqlQuery q = banco.executar(QStringLiteral("SELECT v FROM transacao WHERE id = 1"));
            return q.next() ? q.value(0).toInt() : -1;
        };
        const auto alterar = [&banco](int v) {
            banco.executar(QStringLiteral("UPDATE transacao SET v = ? WHERE id = 1"), {v});
        };

        banco.iniciarTransacao();
        alterar(1);
        // MariaDB commits an open transaction when another is started, so a nested start is
        // refused before it can do that. Were the 1 committed here, undoing would no longer bring
        // v back to 0.
        QVERIFY_THROWS_EXCEPTION(ErroDeBanco, banco.iniciarTransacao());
        banco.desfazer();
        QCOMPARE(valor(), 0);

        banco.iniciarTransacao();
        alterar(2);
        banco.confirmar();
        QCOMPARE(valor(), 2);

        // The server's own number for this connection, read while it is alive, so that another
        // connection can kill it.
        QSqlQuery id = banco.executar(QStringLiteral("SELECT CONNECTION_ID()"));
        QVERIFY(id.next());
        banco.iniciarTransacao();
        alterar(3);
        BancoDeDados outra = BancoDeDados::Servidor(*configuracao_, configuracao_->bancoContas, nullptr, nullptr);
        outra.executar(QStringLiteral("KILL CONNECTION ?"), {id.value(0)});
        // The first change meets the dead connection. The second shows that the refusal lasts: on
        // a silently reopened connection the 5 would be kept at once, and the final value would be
        // 5 instead of 2.
        QVERIFY_THROWS_EXCEPTION(ErroDeBanco, alterar(4));
        QVERIFY_THROWS_EXCEPTION(ErroDeBanco, alterar(5));
        // Must succeed although the connection is gone, because it closes the transaction on the
        // client's side and lets the next statement reconnect. The server itself discarded the 3
        // when the connection ended, so the last confirmed value, 2, remains.
        banco.desfazer();
        QCOMPARE(valor(), 2); // outside a transaction the connection opens again
    }

    // Runs last: it kills the server and brings it back.
    void servidorDerrubado()
    {
        BancoDeDados banco = BancoDeDados::Servidor(*configuracao_, configuracao_->bancoContas, nullptr, nullptr);
        banco.conectar();
        QSqlQuery id = banco.executar(QStringLiteral("SELECT CONNECTION_ID()"));
        QVERIFY(id.next());
        const qint64 conexao = id.value(0).toLongLong();
        // Set by the watching thread and read here after join(), to prove that the server died
        // during the statement and not before it.
        std::atomic<bool> viuAConsulta = false;
        // The thread uses this function's locals by reference, and destroying a thread that was
        // not joined ends the process. Both paths below therefore join before they can return.
        std::thread derrubar([this, conexao, &viuAConsulta] {
            // The server must die while the statement runs: another connection
            // watches the server's process list until it shows the statement.
            try {
                // The connection under test is busy with its statement, so the watcher needs
                // another. It is created inside the thread because a Qt SQL connection may be used
                // only by the thread that created it.
                BancoDeDados vigia =
                    BancoDeDados::Servidor(*configuracao_, configuracao_->bancoContas, nullptr, nullptr);
                // Up to 1000 looks with 10 ms between them, about 10 seconds of pauses, against a
                // statement that sleeps for 20.
                for (int i = 0; i < 1000 && !viuAConsulta; ++i) {
                    // The connection's number together with the start of its text matches only the
                    // statement under test; the watcher's own query runs under another number.
                    QSqlQuery q = vigia.executar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                                "WHERE ID = ? AND INFO LIKE ?"),
                                                 {conexao, QStringLiteral("SELECT SLEEP(%")});
                    viuAConsulta = q.next() && q.value(0).toInt() == 1;
                    if (!viuAConsulta)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            } catch (const Erro &) {
                // Not seen: the check below says so.
            }
            // The kill comes even if the statement was never seen, so that the main thread is not
            // left waiting for the whole sleep. SIGKILL cannot be handled, so the server has no
            // chance to close its connections in order.
            QFile f(pasta_.filePath(QStringLiteral("servidor/mysqld.pid")));
            if (f.open(QIODevice::ReadOnly))
                ::kill(pid_t(f.readAll().trimmed().toLongLong()), SIGKILL);
        });
        try {
            banco.executar(QStringLiteral("SELECT SLEEP(20)"));
            derrubar.join();
            QFAIL("the statement should have lost its connection");
        } catch (const ErroDeBanco &e) {
            derrubar.join();
            QVERIFY(viuAConsulta);
            QVERIFY2(e.perdaDeConexao(), qPrintable(e.mensagem()));
        }
        // Waits until the port stops answering, so that the next statement meets a refused
        // connection and not a server still going down.
        QTRY_VERIFY_WITH_TIMEOUT(!ServidorAcessivel(QStringLiteral("127.0.0.1"), porta_.toInt(), 200), 10000);

        // With the server gone, the connection is refused: logged, not fatal.
        try {
            banco.executar(QStringLiteral("SELECT 1"));
            QFAIL("the statement should have failed");
        } catch (const ErroDeBanco &e) {
            // The earlier loss has already been reported. This is a new attempt to connect that
            // failed, and it must not count as a second loss.
            QVERIFY2(!e.perdaDeConexao(), qPrintable(e.mensagem()));
        }

        // Back up: the same connection opens again by itself.
        QCOMPARE(script(QStringLiteral("start")), 0);
        QSqlQuery q = banco.executar(QStringLiteral("SELECT 41 + 1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 42);
    }
};

// Creates a QCoreApplication without a graphical interface, which Qt needs to load its SQL
// drivers. The included moc output is required because the class with Q_OBJECT is defined in a
// source file.
QTEST_GUILESS_MAIN(TstBancoServidor)
#include "tst_banco_servidor.moc"
