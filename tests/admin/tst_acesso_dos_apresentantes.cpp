// What a presenter can reach on the server with only their own login: the
// mariadb client stands for someone holding a presenter's credentials and the
// server's certificate authority, on the server test.sh starts.
#include "base/banco_de_dados.h"
#include "base/configuracao.h"
#include "servidor_de_teste.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

using namespace ServidorDeTeste;

// Each test makes its own uniquely named accounts with the admin program, then checks two sides:
// what the mariadb client may do with the presenter's login, and what the table holds as seen
// through the admin connection.
class TstAcessoDosApresentantes : public QObject {
    Q_OBJECT

    Configuracao configuracao_;
    // Optional because the connection needs the configuration, which is read only in
    // initTestCase().
    std::optional<BancoDeDados> admin_;

    // Runs `sql` with the mariadb client as `usuario`; `tls` false asks for
    // a connection in the clear.
    ProcessoExecutado comoCliente(const QString &usuario, const QString &senha, const QString &sql, bool tls = true)
    {
        // --no-defaults has to come first, and keeps option files on the machine from changing the
        // result. TCP is forced because the client may otherwise use a local socket for localhost.
        // Batch mode without column names leaves only the values in the output, separated by tabs,
        // so the tests can compare it directly.
        QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"),
                         QStringLiteral("-h"), configuracao_.servidor, QStringLiteral("-P"),
                         QString::number(configuracao_.porta), QStringLiteral("-u"), usuario,
                         QStringLiteral("--batch"), QStringLiteral("--skip-column-names"), QStringLiteral("-e"), sql};
        if (tls)
            args << QStringLiteral("--ssl") << QStringLiteral("--ssl-ca=") + configuracao_.caDoServidor;
        else
            args << QStringLiteral("--skip-ssl");
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Passing the password in the environment keeps the client from prompting for it and keeps
        // it out of the argument list.
        ambiente.insert(QStringLiteral("MYSQL_PWD"), senha);
        return Executar(QStringLiteral("mariadb"), args, {}, ambiente);
    }

    // A new account through vortelan-admin, as the notary makes them.
    QString novaConta(const QString &senha, const QList<std::pair<QString, QString>> &extras = {})
    {
        // An empty return means the account could not be made; callers check for it before going
        // on.
        const QString usuario = usuarioUnico(QStringLiteral("acesso"));
        return criarConta(usuario, senha, DadosDoApresentante(extras)) ? usuario : QString();
    }

    // Joins Sequencial, SecArq, gerados and ativo into one text, so a single comparison covers all
    // four. A missing row gives "(sem conta)", which the removal test expects.
    QString contadores(const QString &usuario)
    {
        QSqlQuery c = admin_->executar(
            QStringLiteral("SELECT Sequencial, SecArq, gerados, ativo FROM apres WHERE BINARY Usuario = BINARY ?"),
            {usuario});
        if (!c.next())
            return QStringLiteral("(sem conta)");
        return QStringLiteral("%1 %2 %3 %4").arg(c.value(0).toString(), c.value(1).toString(), c.value(2).toString(),
                                                  c.value(3).toString());
    }

private slots:
    // Qt Test runs this once before the tests, and a failed check here keeps them from running.
    // The authority's file is required because the client connects over TLS with it by default.
    void initTestCase()
    {
        QVERIFY(disponivel());
        configuracao_ = Configuracao::Ler(IniDoAdmin(arquivoDeConfiguracao()));
        QVERIFY(!configuracao_.caDoServidor.isEmpty());
        admin_.emplace(BancoDeDados::Servidor(configuracao_, configuracao_.bancoContas, nullptr, nullptr));
        admin_->conectar();
    }

    // The own row through the view and the own counters through the
    // routines; nothing of another account, no table, no schema change.
    void soOProprio()
    {
        // Ana files in a city of her own, so that her return rows are only the test's.
        const QString marca = QString::number(QRandomGenerator::global()->bounded(100000000));
        // The number makes the city unique: with 123 it is "SÃO JOSÉ 123". The return rows below
        // use "SAO JOSE 123", so the view has to match them despite the accents.
        const QString ana = novaConta(QStringLiteral("senha-da-ana"), {{QStringLiteral("Praca"), QStringLiteral("SÃO JOSÉ ") + marca}});
        const QString bia = novaConta(QStringLiteral("senha-da-bia"));
        QVERIFY(!ana.isEmpty() && !bia.isEmpty());
        // Both states are kept, to show later that Ana's call changes her row and leaves Bia's
        // alone.
        const QString antesDaBia = contadores(bia);
        const QString antesDaAna = contadores(ana);
        const QString senha = QStringLiteral("senha-da-ana");

        ProcessoExecutado e = comoCliente(ana, senha, QStringLiteral("SELECT Usuario FROM cartenvioarq.minha_conta"));
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        // The query has no WHERE, so getting exactly one name shows that the view itself limits
        // the rows.
        QCOMPARE(e.saida.trimmed(), ana);

        // Covers reading the tables directly, the password column through the view, writing to
        // tables and views, changing the schema, and the server's own accounts.
        const QStringList recusados{
            QStringLiteral("SELECT Usuario, Senha FROM cartenvioarq.apres"),
            QStringLiteral("SELECT Senha FROM cartenvioarq.minha_conta"),
            QStringLiteral("UPDATE cartenvioarq.apres SET ativo = 'N' WHERE Usuario = '%1'").arg(bia),
            QStringLiteral("UPDATE cartenvioarq.minha_conta SET Sequencial = 1"),
            QStringLiteral("DELETE FROM cartenvioarq.apres"),
            QStringLiteral("CREATE TABLE cartenvioarq.intrusa (i INT)"),
            QStringLiteral("DROP TABLE cartenvioarq.retorno"),
            QStringLiteral("SELECT * FROM cartenvioarq.retorno"),
            QStringLiteral("UPDATE cartenvioarq.meus_retornos SET Situacao = 'PAGO'"),
            QStringLiteral("SELECT User, Password FROM mysql.user"),
            QStringLiteral("CREATE USER intruso IDENTIFIED BY 'x'"),
        };
        for (const QString &sql : recusados) {
            e = comoCliente(ana, senha, sql);
            // The client exits with a nonzero code when a statement fails. The statement goes into
            // the message to tell which one was accepted.
            QVERIFY2(e.codigo != 0, qPrintable(sql + QStringLiteral(": ") + e.tudo()));
        }

        // Return rows as the notary's office publishes them: the city without accents.
        const QList<QStringList> retornos{{QStringLiteral("SAO JOSE ") + marca, QStringLiteral("0308"), QStringLiteral("R-ana-") + marca},
                                          {QStringLiteral("SAO JOSE ") + marca, QStringLiteral("0417"), QStringLiteral("R-codigo-") + marca},
                                          {QStringLiteral("JI-PARANA"), QStringLiteral("0308"), QStringLiteral("R-bia-") + marca}};
        // The first row has Ana's city and code, the second her city with another code, the third
        // the same code in another city. Only the first may reach her, so the view must compare
        // both columns.
        for (const QStringList &r : retornos)
            admin_->executar(QStringLiteral("INSERT INTO retorno (Praca, Apres, Protocolo) VALUES (?, ?, ?)"),
                             {r[0], r[1], r[2]});
        e = comoCliente(ana, senha, QStringLiteral("SELECT Protocolo FROM cartenvioarq.meus_retornos"));
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        // An exact comparison: a second protocol in the output would fail it too.
        QCOMPARE(e.saida.trimmed(), QStringLiteral("R-ana-") + marca);
        // Bia's city is not unique to the test, so rows left by earlier runs may be visible to
        // her. The filter keeps this run's: with 45 the pattern is '%-45', which does not match
        // "R-bia-345" because of the hyphen.
        e = comoCliente(bia, QStringLiteral("senha-da-bia"),
                        QStringLiteral("SELECT Protocolo FROM cartenvioarq.meus_retornos WHERE Protocolo LIKE '%-%1'").arg(marca));
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        QCOMPARE(e.saida.trimmed(), QStringLiteral("R-bia-") + marca);

        // Each routine is one UPDATE: the rows it changed are its answer.
        e = comoCliente(ana, senha, QStringLiteral("CALL cartenvioarq.avancar_contadores(4, CURDATE()); SELECT ROW_COUNT()"));
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        QCOMPARE(e.saida.trimmed(), QStringLiteral("1"));
        // The routine takes no user name, so the row it changes has to follow from the login.
        // Bia's counters must read as before.
        QCOMPARE(contadores(bia), antesDaBia);
        QVERIFY2(contadores(ana) != antesDaAna, qPrintable(contadores(ana)));
        // Sequencial 2, SecArq 2, gerados 4 as passed to the routine, and the account still
        // active.
        QCOMPARE(contadores(ana), QStringLiteral("2 2 4 S"));
        // Counters go forward only.
        e = comoCliente(ana, senha, QStringLiteral("CALL cartenvioarq.avancar_contadores(-100, CURDATE()); SELECT ROW_COUNT()"));
        // No row changed, and the counters below read the same as after the valid call.
        QCOMPARE(e.saida.trimmed(), QStringLiteral("0"));
        QCOMPARE(contadores(ana), QStringLiteral("2 2 4 S"));
    }

    // The presenter's login is the server's: only over TLS, only with the
    // right password, and a wrong password answers like an unknown name.
    void loginDoServidor()
    {
        // Follows one account through its life: first login, changed password, removal.
        const QString usuario = novaConta(QStringLiteral("primeira-senha"));
        QVERIFY(!usuario.isEmpty());
        const QString sql = QStringLiteral("SELECT 1");
        QCOMPARE(comoCliente(usuario, QStringLiteral("primeira-senha"), sql).codigo, 0);
        // The same name and password that just worked, now without TLS, so the refusal comes from
        // the unencrypted connection.
        QVERIFY(comoCliente(usuario, QStringLiteral("primeira-senha"), sql, false).codigo != 0);
        const ProcessoExecutado errada = comoCliente(usuario, QStringLiteral("outra"), sql);
        // A name that was just generated and never turned into an account, tried with the same
        // wrong password.
        const ProcessoExecutado desconhecido = comoCliente(usuarioUnico(QStringLiteral("ninguem")), QStringLiteral("outra"), sql);
        QVERIFY(errada.codigo != 0 && desconhecido.codigo != 0);
        QVERIFY2(errada.erros.contains(QStringLiteral("Access denied")), qPrintable(errada.erros));
        QVERIFY2(desconhecido.erros.contains(QStringLiteral("Access denied")), qPrintable(desconhecido.erros));

        ProcessoExecutado e = Admin(IniDoAdmin(arquivoDeConfiguracao()),
                                    {QStringLiteral("conta"), QStringLiteral("atualizar"), QStringLiteral("--Usuario"),
                                     usuario, QStringLiteral("--Senha"), QStringLiteral("segunda-senha")});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        // Both checks are needed: the old password must stop working, and the new one must work,
        // or an account broken by the update would pass.
        QVERIFY(comoCliente(usuario, QStringLiteral("primeira-senha"), sql).codigo != 0);
        QCOMPARE(comoCliente(usuario, QStringLiteral("segunda-senha"), sql).codigo, 0);

        e = Admin(IniDoAdmin(arquivoDeConfiguracao()),
                  {QStringLiteral("conta"), QStringLiteral("remover"), QStringLiteral("--Usuario"), usuario});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        // Removal is checked in both places, the server's login here and the row in apres below.
        QVERIFY(comoCliente(usuario, QStringLiteral("segunda-senha"), sql).codigo != 0);
        QCOMPARE(contadores(usuario), QStringLiteral("(sem conta)"));
    }

    // Accounts made before presenters had server accounts get one with a
    // one-time password; nothing else of the row changes.
    void migracao()
    {
        const QString antiga = usuarioUnico(QStringLiteral("antiga"));
        // Written straight into the table, without the admin program, so the row exists but no
        // server account does. The values 7 and 3 are there to be found unchanged after the
        // migration.
        admin_->executar(QStringLiteral("INSERT INTO apres (Usuario, ativo, Codigo, Sequencial, SecArq) "
                                        "VALUES (?, 'S', '0999', 7, '3')"),
                         {antiga});
        const ProcessoExecutado e = Admin(IniDoAdmin(arquivoDeConfiguracao()),
                                          {QStringLiteral("conta"), QStringLiteral("migrar")});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        QString senha;
        // The command prints a line "name: password" for a migrated account, and other accounts
        // may be in the output, so the test looks for its own.
        for (const QString &linha : e.saida.split(u'\n')) {
            // For "antiga1" the password starts at position 9: seven letters, then the colon and
            // the space.
            if (linha.trimmed().startsWith(antiga + QStringLiteral(": ")))
                senha = linha.trimmed().mid(antiga.size() + 2);
        }
        // Also catches a missing line, since the password would then be empty.
        QCOMPARE(senha.size(), 12);
        const ProcessoExecutado propria =
            comoCliente(antiga, senha, QStringLiteral("SELECT Codigo, Sequencial, SecArq FROM cartenvioarq.minha_conta"));
        QVERIFY2(propria.codigo == 0, qPrintable(propria.tudo()));
        // Code, Sequencial and SecArq exactly as inserted, with the tabs of batch mode. Reading
        // them as the migrated user also proves that the printed password works.
        QCOMPARE(propria.saida.trimmed(), QStringLiteral("0999\t7\t3"));
        // Run again, it leaves the migrated accounts alone.
        const ProcessoExecutado outra = Admin(IniDoAdmin(arquivoDeConfiguracao()),
                                              {QStringLiteral("conta"), QStringLiteral("migrar")});
        // An account migrated again would be listed again, with a new password in place of the one
        // already handed out.
        QVERIFY(!outra.saida.contains(antiga));
    }

    // The published versions and the manuals need no secret; nothing else is open to it.
    void contaPublica()
    {
        // The account logs in with an empty password. Only the exit code matters, as the number of
        // rows depends on the server's data.
        QCOMPARE(comoCliente(QStringLiteral("vortelan_publico"), QString(),
                             QStringLiteral("SELECT COUNT(*) FROM registro_atualizar.progatu"))
                     .codigo,
                 0);
        QCOMPARE(comoCliente(QStringLiteral("vortelan_publico"), QString(),
                             QStringLiteral("SELECT COUNT(*) FROM cartenvioarq.manuaisolicita"))
                     .codigo,
                 0);
        // The same login and form of query as above, so a failure here points to missing rights on
        // the table.
        QVERIFY(comoCliente(QStringLiteral("vortelan_publico"), QString(),
                            QStringLiteral("SELECT COUNT(*) FROM cartenvioarq.apres"))
                    .codigo
                != 0);
        QVERIFY(comoCliente(QStringLiteral("vortelan_publico"), QString(),
                            QStringLiteral("SELECT COUNT(*) FROM cartenvioarq.minha_conta"))
                    .codigo
                != 0);
    }

    // A name the server keeps for itself or for the program is refused.
    void nomesReservados()
    {
        for (const char *nome : {"root", "vortelan_admin", "vortelan_publico", "PUBLIC"}) {
            const ProcessoExecutado e = Admin(IniDoAdmin(arquivoDeConfiguracao()),
                                              {QStringLiteral("conta"), QStringLiteral("criar"),
                                               QStringLiteral("--Usuario"), QString::fromLatin1(nome),
                                               QStringLiteral("--Senha"), QStringLiteral("abc12345")});
            // The message is checked as well as the code, so that a failure for another reason,
            // such as a lost connection, does not pass as a refusal of the name.
            QVERIFY2(e.codigo != 0 && e.erros.contains(QStringLiteral("reservado")), qPrintable(e.tudo()));
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstAcessoDosApresentantes)
#include "tst_acesso_dos_apresentantes.moc"
