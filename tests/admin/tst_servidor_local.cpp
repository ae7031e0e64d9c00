/*
 * Runs the local server script as a separate process and checks what it leaves behind: exit codes,
 * output, the files in its folder and the databases it serves. initTestCase starts one server that
 * the first and last tests share and cleanupTestCase stops; the tests in between use a folder and
 * a server of their own, stopped by a scope guard. After a start, a test typically reads the
 * generated configuration back, runs the admin tool on the administrator's file that belongs to
 * it, and then queries the databases or logs in with the program's own code. Tests run in the
 * order they are declared, and the shared server depends on that order.
 */
#include "servidor_de_teste.h"

#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "base/configuracao.h"
#include "sessao/contas.h"
#include "sessao/login.h"
#include "funcoes/versao.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace ServidorDeTeste;

// The local server script on a folder and a port of its own, and the demo
// data, which needs a server without accounts.
class TstServidorLocal : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // Lies inside pasta_ and is not created here: the script makes it on the first start.
    QString servidor_;
    QString ini_;
    // Begins as a copy of the runner's environment, so that the script keeps PATH and the like.
    // initTestCase adds the folder and the port, so script() is of use only after that.
    QProcessEnvironment ambiente_ = QProcessEnvironment::systemEnvironment();

    ProcessoExecutado script(const QString &acao)
    {
        return Executar(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {acao}, {}, ambiente_);
    }

    // A file that is missing or cannot be opened reads as empty, the same as a file with nothing
    // in it.
    static QByteArray conteudo(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Reads the whole result into plain lists, so that two states of a table can be compared with
    // one QCOMPARE. Row order counts in that comparison, so a query that may return several rows
    // needs an ORDER BY. No rows give an empty list.
    static QList<QVariantList> linhas(BancoDeDados &banco, const QString &sql)
    {
        QSqlQuery q = banco.executar(sql);
        QList<QVariantList> resultado;
        while (q.next()) {
            QVariantList linha;
            // The column count comes from the result itself, so SELECT * works without naming
            // columns, and a column added or lost also shows as a difference.
            for (int i = 0; i < q.record().count(); ++i)
                linha.append(q.value(i));
            resultado.append(linha);
        }
        return resultado;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta_.isValid());
        servidor_ = pasta_.filePath(QStringLiteral("servidor"));
        ini_ = servidor_ + QStringLiteral("/vortelan.ini");
        // Both variables must be in place before the first script() call: they are what keeps this
        // server in the temporary folder and on a port of its own.
        ambiente_.insert(QStringLiteral("VORTELAN_SERVIDOR_PASTA"), servidor_);
        ambiente_.insert(QStringLiteral("VORTELAN_PORTA"), QString::number(PortaLivre()));
        const ProcessoExecutado e = script(QStringLiteral("start"));
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
    }

    void cleanupTestCase()
    {
        // The server has to be down before pasta_ is destroyed, because its files are in there.
        // status tells the two states apart by exit code as well as by text: 3 here for stopped, 0
        // in partidaRepetidaMantemOsSegredos for running.
        QCOMPARE(script(QStringLiteral("stop")).codigo, 0);
        const ProcessoExecutado e = script(QStringLiteral("status"));
        QCOMPARE(e.codigo, 3);
        QVERIFY2(e.saida.contains(QStringLiteral("parado")), qPrintable(e.saida));
    }

    // The secrets stay the owner's and survive another start; the program's
    // configuration names no login, the administrator's does.
    void partidaRepetidaMantemOsSegredos()
    {
        // Qt reports the rights of the owner and those of the current user as separate flags, and
        // both appear because the test owns the files. The comparison is exact, so a single group
        // or other bit fails it.
        for (const char *arquivo : {"vortelan.ini", "admin.ini", "senha-admin"})
            QCOMPARE(QFile::permissions(servidor_ + u'/' + QString::fromLatin1(arquivo)),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // Taken before the second start. Passwords generated anew would change these bytes, and
        // the comparison at the end would show it.
        const QByteArray antes = conteudo(ini_);
        const Configuracao configuracao = Configuracao::Ler(ini_);
        QVERIFY(configuracao.usuarioMysql.isEmpty() && configuracao.senhaMysql.isEmpty());
        QVERIFY(!Configuracao::Ler(IniDoAdmin(ini_)).senhaMysql.isEmpty());
        QVERIFY(!configuracao.senhaCamposRetornos.isEmpty());
        QVERIFY(configuracao.senhaCamposContas != configuracao.senhaCamposRetornos);

        ProcessoExecutado e = script(QStringLiteral("status"));
        QCOMPARE(e.codigo, 0);
        QVERIFY2(e.saida.contains(QStringLiteral("rodando")), qPrintable(e.saida));
        e = script(QStringLiteral("start"));
        // Starting a server that already runs counts as success: exit code 0 and a message, with
        // nothing rewritten.
        QVERIFY2(e.codigo == 0 && e.saida.contains(QStringLiteral("já está rodando")), qPrintable(e.tudo()));
        QCOMPARE(conteudo(ini_), antes);
    }

    // Without VORTELAN_PORTA the server finds a free port by itself, keeps it
    // for the next start and moves when something else has taken it since;
    // the configuration names the port it really listens on every time.
    void portaLivreEscolhidaEGuardada()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString servidor = pasta.filePath(QStringLiteral("servidor"));
        const QString ini = servidor + QStringLiteral("/vortelan.ini");

        // Stands for the system's own server on the port the script tries first.
        // Below the range the system hands to outgoing connections: the
        // client sockets of tests running beside this one never take the
        // ports the script tries after it.
        QTcpServer sistema;
        // bounded(10000) gives 0 to 9999, so the search begins between 20000 and 29999. A start at
        // 29999 that is taken moves on to 30000, which is tried once before the loop gives up; the
        // check after it then fails the test.
        quint16 inicial = quint16(20000 + QRandomGenerator::global()->bounded(10000));
        while (!sistema.listen(QHostAddress::LocalHost, inicial) && inicial < 30000)
            ++inicial;
        QVERIFY(sistema.isListening());
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The runner may have this variable set, and a port asked for would switch off the search
        // under test.
        ambiente.remove(QStringLiteral("VORTELAN_PORTA"));
        ambiente.insert(QStringLiteral("VORTELAN_SERVIDOR_PASTA"), servidor);
        ambiente.insert(QStringLiteral("VORTELAN_PORTA_INICIAL"), QString::number(sistema.serverPort()));
        const auto rodar = [&ambiente](const char *acao) {
            return Executar(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {QString::fromLatin1(acao)}, {}, ambiente);
        };
        // Runs on every way out, including the early return of a failed QVERIFY. It is declared
        // after pasta, ambiente and rodar, so it is destroyed before them: the server stops while
        // its folder still exists.
        const auto parar = qScopeGuard([&rodar] { rodar("stop"); });

        // Starts, and returns the port of the configuration once the admin tool
        // reached the server through it and the kept port agrees; 0 otherwise.
        const auto iniciar = [&]() -> int {
            const ProcessoExecutado partida = rodar("start");
            if (partida.codigo != 0) {
                qWarning("start: %s", qPrintable(partida.tudo()));
                return 0;
            }
            const int porta = Configuracao::Ler(ini).porta;
            // Called on each of the three starts, so from the second on it also has to succeed on
            // a schema that is already there.
            const ProcessoExecutado esquema = Admin(IniDoAdmin(ini), {"criar-esquema"});
            if (esquema.codigo != 0) {
                qWarning("criar-esquema na porta %d: %s", porta, qPrintable(esquema.tudo()));
                return 0;
            }
            if (conteudo(servidor + QStringLiteral("/porta")).trimmed() != QByteArray::number(porta)) {
                qWarning("porta guardada %s, configuração %d", conteudo(servidor + QStringLiteral("/porta")).constData(),
                         porta);
                return 0;
            }
            return porta;
        };

        const int primeira = iniciar();
        QVERIFY(primeira != 0);
        QVERIFY(primeira != sistema.serverPort());
        QCOMPARE(rodar("stop").codigo, 0);

        QTcpServer outroPrograma;
        // Possible only once the stopped server has let go of the port, so the stop above must
        // come first.
        QVERIFY(outroPrograma.listen(QHostAddress::LocalHost, quint16(primeira)));
        const int segunda = iniciar();
        QVERIFY(segunda != 0);
        QVERIFY(segunda != primeira && segunda != sistema.serverPort());
        QCOMPARE(rodar("stop").codigo, 0);

        // With the system on 23000, the first start might get 23001 and the second 23002. Now
        // 23001 is free again, and a new search from 23000 could settle there; only a start that
        // uses the kept port returns to 23002.
        outroPrograma.close();
        QCOMPARE(iniciar(), segunda);
    }

    // A port found free but taken before the server binds it (here: bound by
    // another program that does not listen yet): without VORTELAN_PORTA the
    // start moves on to the next free port and the configuration follows;
    // with the port asked for, the start fails and says why.
    void portaTomadaDuranteAPartida()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString servidor = pasta.filePath(QStringLiteral("servidor"));
        // Bound without listening, the port refuses connections and so looks free to whoever tries
        // to connect, yet the server's own bind fails on it.
        QTcpSocket outroPrograma;
        quint16 tomada = quint16(20000 + QRandomGenerator::global()->bounded(10000));
        while (!outroPrograma.bind(QHostAddress::LocalHost, tomada, QAbstractSocket::DontShareAddress) && tomada < 30000)
            ++tomada;
        QCOMPARE(outroPrograma.state(), QAbstractSocket::BoundState);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VORTELAN_SERVIDOR_PASTA"), servidor);
        // Captures the environment by reference, so the changes made between the two starts below
        // reach the script.
        const auto rodar = [&ambiente](const char *acao) {
            return Executar(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {QString::fromLatin1(acao)}, {}, ambiente);
        };
        const auto parar = qScopeGuard([&rodar] { rodar("stop"); });

        ambiente.insert(QStringLiteral("VORTELAN_PORTA"), QString::number(tomada));
        ProcessoExecutado partida = rodar("start");
        QVERIFY2(partida.codigo != 0, qPrintable(partida.tudo()));
        QVERIFY2(partida.erros.contains(QStringLiteral("o servidor terminou ao iniciar")), qPrintable(partida.tudo()));

        // The second start works in the folder the failed one used. The fixed port has to go, or
        // the script would not search; the search is made to begin at the taken port so that it
        // surely meets the conflict.
        ambiente.remove(QStringLiteral("VORTELAN_PORTA"));
        ambiente.insert(QStringLiteral("VORTELAN_PORTA_INICIAL"), QString::number(tomada));
        partida = rodar("start");
        QVERIFY2(partida.codigo == 0, qPrintable(partida.tudo()));
        // The message shows that the script really tried the taken port and moved on, rather than
        // passing it over from the beginning.
        QVERIFY2(partida.saida.contains(QStringLiteral("a porta %1 foi ocupada por outro programa").arg(tomada)),
                 qPrintable(partida.tudo()));
        const QString ini = servidor + QStringLiteral("/vortelan.ini");
        const int porta = Configuracao::Ler(ini).porta;
        QVERIFY(porta != tomada);
        QCOMPARE(conteudo(servidor + QStringLiteral("/porta")).trimmed(), QByteArray::number(porta));
        const ProcessoExecutado esquema = Admin(IniDoAdmin(ini), {"criar-esquema"});
        QVERIFY2(esquema.codigo == 0, qPrintable(esquema.tudo()));
    }

    // A server made before presenters had server accounts: its tables and
    // rows, none of the views, routines and accounts. criar-esquema adds them
    // and keeps every row; conta migrar then lets an old presenter log in
    // as the program does, with a one-time password.
    void servidorDaVersaoAnterior()
    {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString servidor = pasta.filePath(QStringLiteral("servidor"));
        const QString ini = servidor + QStringLiteral("/vortelan.ini");
        // The copy already carries the shared server's folder and port. Both must be replaced, or
        // the start, the DROPs and the stop below would hit the server the other tests use.
        QProcessEnvironment ambiente = ambiente_;
        ambiente.insert(QStringLiteral("VORTELAN_SERVIDOR_PASTA"), servidor);
        ambiente.insert(QStringLiteral("VORTELAN_PORTA"), QString::number(PortaLivre()));
        const auto rodar = [&ambiente](const char *acao) {
            return Executar(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {QString::fromLatin1(acao)}, {}, ambiente);
        };
        const auto parar = qScopeGuard([&rodar] { rodar("stop"); });
        const ProcessoExecutado partida = rodar("start");
        QVERIFY2(partida.codigo == 0, qPrintable(partida.tudo()));
        QCOMPARE(Admin(IniDoAdmin(ini), {"criar-esquema"}).codigo, 0);

        const Configuracao admin = Configuracao::Ler(IniDoAdmin(ini));
        BancoDeDados contas = BancoDeDados::Servidor(admin, admin.bancoContas, nullptr, nullptr);
        contas.conectar();
        // The older server is imitated from a current one: the schema is created in full, then
        // everything but the tables is dropped.
        for (const char *anterior : {"DROP VIEW minha_conta, meus_retornos", "DROP PROCEDURE iniciar_dia",
                                     "DROP PROCEDURE avancar_contadores", "DROP ROLE vortelan_apresentante",
                                     "DROP USER vortelan_publico"})
            contas.executar(QString::fromLatin1(anterior));
        // The row is written as the program expects to find it: the password as a hash, the name
        // encrypted with the accounts' field password, so that the login further down can give the
        // plain name back.
        const CifraDeCampos cifra(admin.senhaCamposContas);
        contas.executar(QStringLiteral("INSERT INTO apres (Usuario, Senha, ativo, Codigo, NomeApres, Praca, Sequencial, "
                                       "SecArq) VALUES ('antiga', ?, 'S', '0512', ?, 'CACOAL', 12, '4')"),
                        {HashDeSenha(QStringLiteral("velha")), cifra.cifrar(QStringLiteral("ESCRITORIO ANTIGO"))});
        // Praca and Apres repeat the account's CACOAL and 0512; that is what ties this return to
        // it when meus_retornos is read at the end.
        contas.executar(QStringLiteral("INSERT INTO retorno (Praca, Apres, Protocolo) VALUES ('CACOAL', '0512', 'P1')"));
        const QString tudo = QStringLiteral("SELECT * FROM apres ORDER BY id");
        const QString retornos = QStringLiteral("SELECT * FROM retorno ORDER BY id");
        // Both snapshots are compared right after criar-esquema and before conta migrar, so they
        // speak for the schema step alone.
        const QList<QVariantList> contasAntes = linhas(contas, tudo);
        const QList<QVariantList> retornosAntes = linhas(contas, retornos);

        QCOMPARE(Admin(IniDoAdmin(ini), {"criar-esquema"}).codigo, 0);
        QCOMPARE(linhas(contas, tudo), contasAntes);
        QCOMPARE(linhas(contas, retornos), retornosAntes);
        const ProcessoExecutado migracao = Admin(IniDoAdmin(ini), {"conta", "migrar"});
        QVERIFY2(migracao.codigo == 0, qPrintable(migracao.tudo()));
        // The password is read from the tool's output: "antiga: abcdefghijkl" has 20 characters,
        // and dropping the 8 of the prefix leaves 12. If no line matches, value(0) is empty and
        // the size check fails with 0.
        const QString linha = migracao.saida.split(u'\n').filter(QStringLiteral("antiga: ")).value(0).trimmed();
        const QString senha = linha.mid(QStringLiteral("antiga: ").size());
        QCOMPARE(senha.size(), 12);

        const Configuracao programa = Configuracao::Ler(ini);
        const ConexaoAoServidor conexao{programa, programa.bancoContas, nullptr, ModoDesenvolvedor(servidor)};
        // The old password must stop working: after the migration only the one-time password opens
        // the account.
        QCOMPARE(int(EntrarNoServidor(conexao, QStringLiteral("antiga"), QStringLiteral("velha")).resultado),
                 int(ResultadoLogin::Recusado));
        const TentativaDeLogin entrou = EntrarNoServidor(conexao, QStringLiteral("antiga"), senha);
        QCOMPARE(int(entrou.resultado), int(ResultadoLogin::Aceito));
        QCOMPARE(entrou.conta->texto(QStringLiteral("NomeApres")), QStringLiteral("ESCRITORIO ANTIGO"));
        QCOMPARE(entrou.conta->valor(QStringLiteral("Sequencial")).toInt(), 12);
        // Connects as the presenter's own server account instead of the administrator, so the
        // query also proves that this account may read the view criar-esquema put back.
        BancoDeDados daAntiga = BancoDeDados::Servidor(programa.comLogin(QStringLiteral("antiga"), senha),
                                                       programa.bancoContas, nullptr, nullptr);
        daAntiga.conectar();
        QCOMPARE(linhas(daAntiga, QStringLiteral("SELECT Protocolo FROM meus_retornos")),
                 (QList<QVariantList>{{QStringLiteral("P1")}}));
    }

    // Uses the shared server, whose tables no earlier test has filled. The first half seeds it and
    // logs in as each demo account; the second changes the published version and seeds again, to
    // show that nothing is overwritten.
    void demonstracaoSemeadaUmaVez()
    {
        QCOMPARE(Admin(IniDoAdmin(ini_), {"criar-esquema"}).codigo, 0);
        ProcessoExecutado e = Admin(IniDoAdmin(ini_), {"demo"});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        for (const char *login : {"demo / demo1234", "principal / principal1234", "limite / limite1234"})
            QVERIFY2(e.saida.contains(QString::fromLatin1(login)), qPrintable(e.saida));

        const Configuracao admin = Configuracao::Ler(IniDoAdmin(ini_));
        BancoDeDados contas = BancoDeDados::Servidor(admin, admin.bancoContas, nullptr, nullptr);
        contas.conectar();
        BancoDeDados versoes = BancoDeDados::Servidor(admin, admin.bancoVersoes, nullptr, nullptr);
        versoes.conectar();

        // Each logs in as the program does, with its own traits.
        const Configuracao programa = Configuracao::Ler(ini_);
        const ConexaoAoServidor servidor{programa, programa.bancoContas, nullptr, ModoDesenvolvedor(servidor_)};
        // A login that is not accepted gives an empty Conta instead of dereferencing a missing
        // one, so the test fails at the next comparison with a readable message.
        const auto entrar = [&servidor](const QString &usuario, const QString &senha) {
            const TentativaDeLogin t = EntrarNoServidor(servidor, usuario, senha);
            return t.resultado == ResultadoLogin::Aceito ? *t.conta : Conta();
        };
        const Conta demo = entrar(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QCOMPARE(demo.texto("Codigo"), QStringLiteral("0308"));
        // No main code here, against 123 for principal below: this is the trait that tells the two
        // accounts apart.
        QCOMPARE(demo.texto("Codigoprinc"), QString());
        QCOMPARE(demo.texto("Praca"), QStringLiteral("JI-PARANÁ"));
        QCOMPARE(demo.texto("cidcomp"), QStringLiteral("JI-PARANÁ"));
        QCOMPARE(demo.texto("Cep"), QStringLiteral("76900000"));
        QCOMPARE(demo.texto("CodPraca"), QStringLiteral("1100122"));
        QCOMPARE(demo.texto("SecArq"), QStringLiteral("1"));
        QCOMPARE(demo.valor("Sequencial").toInt(), 1);
        // Zero here against 5 for limite. toInt also turns a NULL into 0, so either form passes.
        QCOMPARE(demo.valor("maxtit").toInt(), 0);
        for (const char *sim : {"Solicitacao", "DMIDSI", "Explica", "convenio"})
            QCOMPARE(demo.texto(QString::fromLatin1(sim)), QStringLiteral("S"));
        for (const char *preenchida : {"NomeApres", "Cpfcnpj", "End", "Cidade", "Uf", "NomeRep", "CpfRep", "RgREp"})
            QVERIFY2(!demo.texto(QString::fromLatin1(preenchida)).isEmpty(), preenchida);

        const Conta principal = entrar(QStringLiteral("principal"), QStringLiteral("principal1234"));
        QCOMPARE(principal.texto("Codigoprinc"), QStringLiteral("123"));
        QVERIFY(!principal.texto("NomeApres").isEmpty());
        const Conta limite = entrar(QStringLiteral("limite"), QStringLiteral("limite1234"));
        QCOMPARE(limite.valor("maxtit").toInt(), 5);
        QVERIFY(!limite.texto("NomeApres").isEmpty());

        const QString todasAsContas = QStringLiteral("SELECT * FROM apres ORDER BY id");
        const QString versaoPublicada = QStringLiteral("SELECT versao FROM progatu WHERE Programa = 'Vortelan'");
        const QList<QVariantList> contasAntes = linhas(contas, todasAsContas);
        // Exactly the three logins above, which also shows that the table was empty before. The
        // expected version is asked of the program, so a new release needs no change here.
        QCOMPARE(contasAntes.size(), 3);
        QCOMPARE(linhas(versoes, versaoPublicada), (QList<QVariantList>{{Funcoes::VersaoDoPrograma()}}));

        QCOMPARE(Admin(IniDoAdmin(ini_), {"versao", "--programa", "Vortelan", "--versao", "9.9.9.9"}).codigo, 0);
        e = Admin(IniDoAdmin(ini_), {"demo"});
        // Finding accounts already there is no error for demo: it says so and exits with 0.
        QVERIFY2(e.codigo == 0 && e.saida.contains(QStringLiteral("já tem cadastros")), qPrintable(e.tudo()));
        QCOMPARE(linhas(contas, todasAsContas), contasAntes);
        QCOMPARE(linhas(versoes, versaoPublicada), (QList<QVariantList>{{QStringLiteral("9.9.9.9")}}));
    }
};

// The sockets and child processes need an application object but no display, so the test also runs
// on a machine without a screen.
QTEST_GUILESS_MAIN(TstServidorLocal)
#include "tst_servidor_local.moc"
