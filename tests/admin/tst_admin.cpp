#include "servidor_de_teste.h"

#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "base/configuracao.h"
#include "sessao/contas.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace ServidorDeTeste;

using Linha = QVariantMap;

class TstAdmin : public QObject {
    Q_OBJECT

    QString ini_;
    // Read from the admin's variant of the ini, whereas ini_ keeps the path of the program's own.
    // lida() needs the latter, since it replaces the login with the presenter's.
    Configuracao configuracao_;
    // Optional because a connection can be built only once the configuration has been read. The
    // helpers dereference it unchecked, which holds because Qt Test runs no test function after
    // initTestCase() fails.
    std::optional<BancoDeDados> contas_;
    std::optional<BancoDeDados> versoes_;

    // The row as the server holds it, protected columns in stored form.
    Linha bruta(const QString &usuario)
    {
        // SELECT * with the field names taken from the result keeps columns added later in the
        // map, so the comparison in atualizarMudaSoAsColunasDadas() covers them without being
        // edited.
        QSqlQuery q = contas_->executar(QStringLiteral("SELECT * FROM apres WHERE Usuario = ?"), {usuario});
        Linha linha;
        if (q.next()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                linha.insert(r.fieldName(i), r.value(i));
        }
        // An unknown user gives an empty map, whose values read as empty strings.
        return linha;
    }

    // COUNT(*) yields a row even when nothing matches, so -1 means there was no result to read.
    // Keeping it apart from 0 stops a check for "no rows" from passing by accident.
    int quantas(const QString &usuario)
    {
        QSqlQuery q = contas_->executar(QStringLiteral("SELECT COUNT(*) FROM apres WHERE Usuario = ?"), {usuario});
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Character widths of a table's columns; 0 for columns that are not text.
    QMap<QString, int> larguras(const QString &banco, const QString &tabela)
    {
        // information_schema describes the whole server, so the accounts connection can also look
        // up tables of the versions database by passing that name as the schema.
        QSqlQuery q = contas_->executar(
            QStringLiteral("SELECT COLUMN_NAME, COALESCE(CHARACTER_MAXIMUM_LENGTH, 0) FROM information_schema.COLUMNS "
                           "WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ?"),
            {banco, tabela});
        // QMap keeps its keys sorted, and the exact column lists compared in the schema test
        // depend on that order. A table that does not exist gives an empty map.
        QMap<QString, int> resultado;
        while (q.next())
            resultado.insert(q.value(0).toString(), q.value(1).toInt());
        return resultado;
    }

    // The account as the program reads it, logged in as its presenter.
    Conta lida(const QString &usuario, const QString &senha)
    {
        // Opens a connection of its own with the presenter's login, so a successful read also
        // shows that the server accepts this user and password. The shared admin connection would
        // not show that.
        const Configuracao c = Configuracao::Ler(ini_).comLogin(usuario, senha);
        BancoDeDados banco = BancoDeDados::Servidor(c, c.bancoContas, nullptr, nullptr);
        banco.conectar();
        const CifraDeCampos cifra(c.senhaCamposContas);
        // A missing account becomes a default Conta, so the caller's comparisons fail with a
        // message instead of an empty optional being dereferenced.
        return Contas(banco, cifra).minhaConta().value_or(Conta());
    }

private slots:
    void initTestCase()
    {
        // The path is checked before anything reads it. QVERIFY2 returns from the function on
        // failure, so neither the configuration nor the connections are attempted without a
        // server.
        ini_ = qEnvironmentVariable("VORTELAN_TESTE_INI");
        QVERIFY2(!ini_.isEmpty() && QFile::exists(ini_),
                 "VORTELAN_TESTE_INI must name the vortelan.ini of a running test server: run ./test.sh");
        configuracao_ = Configuracao::Ler(IniDoAdmin(ini_));
        contas_.emplace(BancoDeDados::Servidor(configuracao_, configuracao_.bancoContas, nullptr, nullptr));
        contas_->conectar();
        // Same server and login as contas_, but with the versions database selected, where progatu
        // lives.
        versoes_.emplace(BancoDeDados::Servidor(configuracao_, configuracao_.bancoVersoes, nullptr, nullptr));
        versoes_->conectar();
    }

    // Running it again keeps every row, and the stored forms of the longest
    // protected values fit their columns.
    void esquemaRepetidoNadaPerdeECabeOsProtegidos()
    {
        // The account is created first so that the repeated schema runs have a row they could
        // lose. Creating it also shows that the tables exist already, so both runs below meet an
        // existing schema.
        const QString usuario = usuarioUnico(QStringLiteral("esquema"));
        QCOMPARE(Admin(IniDoAdmin(ini_), {"conta", "criar", "--Usuario", usuario, "--Senha", "s3nha"}).codigo, 0);
        for (int vez = 0; vez < 2; ++vez) {
            const ProcessoExecutado e = Admin(IniDoAdmin(ini_), {"criar-esquema"});
            QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        }
        QCOMPARE(quantas(usuario), 1);

        // Four bytes per character is the worst case of UTF-8.
        const CifraDeCampos cifra(QStringLiteral("qualquer"));
        // Measures the stored form of a text with the given number of characters. The emoji takes
        // four bytes in UTF-8, so 45 characters encrypt 180 bytes. Only the length is used, hence
        // a password unrelated to the server's.
        const auto cifrado = [&cifra](int caracteres) {
            return int(cifra.cifrar(QString::fromUcs4(U"\U0001F600").repeated(caracteres)).size());
        };
        const QMap<QString, int> apres = larguras(configuracao_.bancoContas, QStringLiteral("apres"));
        // The expected widths come from the program's own column table, so a column added there is
        // checked here too. Encrypted columns must hold the cipher of their longest clear text,
        // hashed ones the hash of a password of the longest length.
        for (const ColunaConta &c : ColunasDaConta()) {
            QVERIFY2(apres.contains(c.nome), qPrintable(c.nome));
            if (c.protecao == Protecao::Cifrada)
                QVERIFY2(apres[c.nome] >= cifrado(c.tamanho), qPrintable(c.nome));
            if (c.protecao == Protecao::Hash)
                QVERIFY(apres[c.nome] >= HashDeSenha(QString(c.tamanho, u'x')).size());
        }

        const QMap<QString, int> retorno = larguras(configuracao_.bancoContas, QStringLiteral("retorno"));
        // Encrypted columns of retorno, each required to hold the cipher of 45 four-byte
        // characters. Since value() gives 0 for a name not in the map, an absent column fails the
        // same check.
        const QStringList cifradas = {"Devedor",    "cnpj",     "Cidade",     "credorAtual", "cnpjcredor", "credorendosa",
                                      "Cedente",    "Diligencia", "Falimentar", "Especie",   "Nrotit",     "NossoNumero",
                                      "Aceite",     "Endosso",  "Declaracao", "Emissao",     "Vencimento", "ValorOrig",
                                      "ValorProt",  "Custas",   "OutrasInf"};
        for (const QString &c : cifradas)
            QVERIFY2(retorno.value(c) >= cifrado(45), qPrintable(c));
        // Columns kept in clear are checked for presence alone, not for width.
        for (const char *c : {"Praca", "Apres", "Protocolo", "DataProtoc", "NMArquivo", "Convenio", "Situacao",
                              "DataSituacao", "prov86"})
            QVERIFY2(retorno.contains(QString::fromLatin1(c)), c);

        const QMap<QString, int> manuais = larguras(configuracao_.bancoContas, QStringLiteral("manuaisolicita"));
        // Compared as a complete list, so an extra column fails as well as a missing one. The
        // expected names must stay in QMap order, which puts capitals before small letters:
        // Programa comes before versao.
        QCOMPARE(QStringList(manuais.keys()), (QStringList{"Assunto", "Cbu", "Pchaves", "URL", "Visualizacoes"}));
        const QMap<QString, int> progatu = larguras(configuracao_.bancoVersoes, QStringLiteral("progatu"));
        QCOMPARE(QStringList(progatu.keys()), (QStringList{"Cbu", "Programa", "versao"}));
    }

    // The program reads back what was typed; the server holds only the hash and
    // the encrypted forms; nothing secret is echoed.
    void contaCriadaLidaPeloPrograma()
    {
        const QString usuario = usuarioUnico(QStringLiteral("criada"));
        // The space, the sign and the accented letter exercise the path from standard input
        // through the hash to the server login.
        const QString senha = QStringLiteral("Senh@ çom acento");
        // The values mix punctuation and accents. The 45 letters of NomeRep take 90 bytes in
        // UTF-8, so a length limit counted in bytes would show up here.
        const QMap<QString, QString> protegidos = {
            {"Cpfcnpj", "12.345.678/0001-95"},
            {"NomeApres", "JOSÉ DA CONCEIÇÃO ÁGUAS LTDA"},
            {"RG", "1234567 SSP/RO"},
            {"NomeRep", QString(u'Ç').repeated(45)},
            {"CpfRep", "529.982.247-25"},
            {"RgREp", "7654321 SSP/RO"},
        };
        // A password of "-" is taken from standard input, which is the last argument of the
        // Admin() call below. The newline sent after it is not part of the password, as the hash
        // check at the end confirms.
        QStringList argumentos = {"conta", "criar", "--Usuario", usuario, "--Senha", "-", "--Praca", "JI-PARANÁ",
                                  "--maxtit", "7", "--DtMov", "2024-02-29", "--ativo", "S"};
        for (auto i = protegidos.begin(); i != protegidos.end(); ++i)
            argumentos << QStringLiteral("--") + i.key() << i.value();
        const ProcessoExecutado e = Admin(IniDoAdmin(ini_), argumentos, senha.toUtf8() + '\n');
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        QVERIFY(!e.tudo().contains(senha));
        for (const QString &valor : protegidos)
            QVERIFY(!e.tudo().contains(valor));

        // Going through lida() proves the round trip: the presenter can log in with the typed
        // password, and the protected columns decrypt to what was typed.
        const Conta conta = lida(usuario, senha);
        QCOMPARE(conta.texto("Usuario"), usuario);
        for (auto i = protegidos.begin(); i != protegidos.end(); ++i)
            QCOMPARE(conta.texto(i.key()), i.value());
        QCOMPARE(conta.texto("Praca"), QStringLiteral("JI-PARANÁ"));
        QCOMPARE(conta.valor("maxtit").toInt(), 7);
        QCOMPARE(conta.valor("DtMov").toDate(), QDate(2024, 2, 29));

        const Linha linha = bruta(usuario);
        // The same columns seen raw: they must carry the "v1:" mark of the encrypted form and not
        // contain the clear value.
        for (auto i = protegidos.begin(); i != protegidos.end(); ++i) {
            const QString armazenado = linha.value(i.key()).toString();
            QVERIFY2(armazenado.startsWith(QStringLiteral("v1:")) && !armazenado.contains(i.value()),
                     qPrintable(i.key()));
        }
        const QString hash = linha.value("Senha").toString();
        QVERIFY(!hash.contains(senha));
        // Both directions are needed: accepting the right password would prove little if a longer
        // one passed too.
        QVERIFY(SenhaConfere(senha, hash));
        QVERIFY(!SenhaConfere(senha + u'x', hash));
    }

    // Login names compare as the server compares them, letter case aside.
    void usuarioRepetidoRecusado()
    {
        const QString usuario = usuarioUnico(QStringLiteral("repetido"));
        QCOMPARE(Admin(IniDoAdmin(ini_), {"conta", "criar", "--Usuario", usuario, "--Senha", "primeira"}).codigo, 0);
        // The second name differs from the first in letter case alone and must be refused with the
        // same message.
        for (const QString &nome : {usuario, usuario.toUpper()}) {
            const ProcessoExecutado e = Admin(IniDoAdmin(ini_), {"conta", "criar", "--Usuario", nome, "--Senha", "segunda"});
            QVERIFY(e.codigo != 0);
            QVERIFY2(e.erros.contains(QStringLiteral("Já existe uma conta com o usuário")), qPrintable(e.erros));
        }
        QCOMPARE(quantas(usuario), 1);
        // The refused attempts carried another password, so the first one still matching shows
        // that the existing row was not overwritten.
        QVERIFY(SenhaConfere(QStringLiteral("primeira"), bruta(usuario).value("Senha").toString()));
    }

    // Each row gives the arguments that follow the user name, whether --Usuario is passed at all,
    // and a fragment the error output must contain. Rows about a column start from a valid
    // password, so the fault under test is the one left to report.
    void argumentosInvalidos_data()
    {
        QTest::addColumn<QStringList>("depoisDoUsuario");
        QTest::addColumn<bool>("comUsuario");
        QTest::addColumn<QString>("mensagem");

        const QStringList senha = {"--Senha", "abc12345"};
        QTest::newRow("coluna desconhecida") << senha + QStringList{"--Apelido", "x"} << true << "não tem a coluna";
        QTest::newRow("maxtit não inteiro") << senha + QStringList{"--maxtit", "cinco"} << true << "--maxtit";
        QTest::newRow("maxtit negativo") << senha + QStringList{"--maxtit", "-1"} << true << "--maxtit";
        // 2023 is not a leap year, so the date is well formed but does not exist. The next row is
        // a real date in day/month/year form, which this command refuses: it takes year-month-day.
        QTest::newRow("data impossível") << senha + QStringList{"--DtMov", "2023-02-29"} << true << "--DtMov";
        QTest::newRow("data no formato do usuário") << senha + QStringList{"--DtMov", "01/02/2024"} << true << "--DtMov";
        QTest::newRow("texto maior que a coluna") << senha + QStringList{"--Uf", "RON"} << true << "--Uf";
        // The column is sized for the encrypted form, as the schema test requires, so the length
        // refused here is that of the clear text.
        QTest::newRow("protegido maior que a coluna")
            << senha + QStringList{"--Cpfcnpj", QString(21, u'1')} << true << "--Cpfcnpj";
        // The row key gets the same answer as an unknown column, so it cannot be set from the
        // command line.
        QTest::newRow("chave da linha") << senha + QStringList{"--id", "5"} << true << "não tem a coluna";
        QTest::newRow("sem senha") << QStringList{"--Tel", "1"} << true << "--Senha";
        QTest::newRow("senha vazia") << QStringList{"--Senha", ""} << true << "--Senha";
        QTest::newRow("sem usuário") << senha << false << "--Usuario";
        QTest::newRow("opção sem valor") << senha + QStringList{"--Tel"} << true << "--Tel";
        // Option names compare with letter case aside, so --Tel and --tel are the same option
        // given twice. The message quotes the second one as it was typed.
        QTest::newRow("opção repetida") << senha + QStringList{"--Tel", "1", "--tel", "2"} << true << "--tel";
    }

    // Refused before anything is written.
    void argumentosInvalidos()
    {
        QFETCH(QStringList, depoisDoUsuario);
        QFETCH(bool, comUsuario);
        QFETCH(QString, mensagem);
        const QString usuario = usuarioUnico(QStringLiteral("invalido"));
        QStringList argumentos = {"conta", "criar"};
        if (comUsuario)
            argumentos << "--Usuario" << usuario;
        const ProcessoExecutado e = Admin(IniDoAdmin(ini_), argumentos + depoisDoUsuario);
        QVERIFY(e.codigo != 0);
        QVERIFY2(e.erros.contains(mensagem), qPrintable(e.erros));
        QCOMPARE(quantas(usuario), 0);
    }

    // No command, half a command, an unknown command, and a known command with an option it does
    // not take. Each must fail and say something on the error output.
    void comandoDesconhecido()
    {
        for (const QStringList &argumentos : {QStringList{}, QStringList{"conta"}, QStringList{"apagar-tudo"},
                                              QStringList{"criar-esquema", "--forcar", "1"}}) {
            const ProcessoExecutado e = Admin(IniDoAdmin(ini_), argumentos);
            QVERIFY2(e.codigo != 0 && !e.erros.isEmpty(), qPrintable(argumentos.join(u' ')));
        }
    }

    void servidorInacessivel()
    {
        QTemporaryDir pasta;
        const QString ini = pasta.filePath(QStringLiteral("fechado.ini"));
        QFile arquivo(ini);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // The ini is complete apart from having no server behind it: the port comes from
        // PortaLivre() and nothing is started on it.
        arquivo.write(QStringLiteral("[servidor]\nhost=127.0.0.1\nporta=%1\nusuario=vortelan\nsenha=qualquer\n"
                                     "[criptografia]\nsenha_contas=qualquer\n")
                          .arg(PortaLivre())
                          .toUtf8());
        // Closed before the command runs, so the buffered text is on disk when the other process
        // reads it.
        arquivo.close();
        // The arguments of each command are well formed, so the failure has to come from the
        // connection and not from the parsing.
        for (const QStringList &argumentos :
             {QStringList{"criar-esquema"}, QStringList{"demo"},
              QStringList{"conta", "criar", "--Usuario", "ninguem", "--Senha", "abc12345"},
              QStringList{"versao", "--programa", "Vortelan", "--versao", "1.0.0.1"}}) {
            const ProcessoExecutado e = Admin(ini, argumentos);
            QVERIFY(e.codigo != 0);
            QVERIFY2(e.erros.contains(QStringLiteral("Não foi possível conectar ao servidor MySQL")),
                     qPrintable(e.erros));
        }
    }

    void atualizarMudaSoAsColunasDadas()
    {
        const QString usuario = usuarioUnico(QStringLiteral("atualizar"));
        QCOMPARE(Admin(IniDoAdmin(ini_), {"conta", "criar", "--Usuario", usuario, "--Senha", "antiga123", "--Tel", "1111",
                              "--NomeRep", "REPRESENTANTE ANTIGO", "--Cpfcnpj", "12.345.678/0001-95", "--maxtit",
                              "3", "--Praca", "PORTO VELHO"})
                     .codigo,
                 0);
        // Taken in stored form before the update, to be compared column by column with the row
        // after it.
        const Linha antes = bruta(usuario);

        // Covers a plain text, an encrypted text and a number. The zero checks that 0 is stored as
        // a value and not taken for "not given".
        ProcessoExecutado e = Admin(IniDoAdmin(ini_), {"conta", "atualizar", "--Usuario", usuario, "--Tel", "2222", "--NomeRep",
                                  "REPRESENTANTE NOVO", "--maxtit", "0"});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        const Linha depois = bruta(usuario);
        const QStringList mudadas = {"Tel", "NomeRep", "maxtit"};
        // Compares stored forms, so an untouched protected column must keep exactly the same text.
        // Encrypting the same value afresh, where that gives a different result, would fail here.
        for (auto i = antes.begin(); i != antes.end(); ++i) {
            if (!mudadas.contains(i.key()))
                QVERIFY2(depois.value(i.key()) == i.value(), qPrintable(i.key()));
        }
        // Logging in with the old password shows that an update without --Senha leaves the login
        // as it was.
        const Conta conta = lida(usuario, QStringLiteral("antiga123"));
        QCOMPARE(conta.texto("Tel"), QStringLiteral("2222"));
        QCOMPARE(conta.texto("NomeRep"), QStringLiteral("REPRESENTANTE NOVO"));
        QCOMPARE(conta.valor("maxtit").toInt(), 0);
        QCOMPARE(conta.texto("Cpfcnpj"), QStringLiteral("12.345.678/0001-95"));

        // Changes the password alone, again through standard input. The new one must match the
        // stored hash and the old one must stop matching.
        e = Admin(IniDoAdmin(ini_), {"conta", "atualizar", "--Usuario", usuario, "--Senha", "-"}, "nova4567\n");
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        const QString hash = bruta(usuario).value("Senha").toString();
        QVERIFY(SenhaConfere(QStringLiteral("nova4567"), hash));
        QVERIFY(!SenhaConfere(QStringLiteral("antiga123"), hash));

        // Refused cases: a user that does not exist, the name in other letter case, no column to
        // change, and no user. Creation treats names differing in case as the same, but an update
        // wants the exact spelling.
        for (const QStringList &argumentos :
             {QStringList{"--Usuario", usuarioUnico(QStringLiteral("ninguem")), "--Tel", "3"},
              QStringList{"--Usuario", usuario.toUpper(), "--Tel", "3"}, QStringList{"--Usuario", usuario},
              QStringList{"--Tel", "3"}}) {
            e = Admin(IniDoAdmin(ini_), QStringList{"conta", "atualizar"} + argumentos);
            QVERIFY2(e.codigo != 0 && !e.erros.isEmpty(), qPrintable(argumentos.join(u' ')));
        }
        // Tel is still 2222 and not 3, so the refused updates wrote nothing. Reading it with the
        // new password also confirms that the server login changed along with the hash.
        QCOMPARE(lida(usuario, QStringLiteral("nova4567")).texto("Tel"), QStringLiteral("2222"));
    }

    // A program name of its own: other tests read Vortelan's row.
    void versaoCadastradaEAtualizada()
    {
        const QString programa = usuarioUnico(QStringLiteral("TesteAdmin"));
        // Returns the versions of every row with this program name, so comparing with a list of
        // one also catches a second row inserted where the first should have been updated.
        const auto versoes = [this, &programa] {
            QSqlQuery q = versoes_->executar(QStringLiteral("SELECT versao FROM progatu WHERE Programa = ?"),
                                             {programa});
            QStringList lidas;
            while (q.next())
                lidas.append(q.value(0).toString());
            return lidas;
        };
        QCOMPARE(Admin(IniDoAdmin(ini_), {"versao", "--programa", programa, "--versao", "1.2.3.4"}).codigo, 0);
        QCOMPARE(versoes(), QStringList{"1.2.3.4"});
        QCOMPARE(Admin(IniDoAdmin(ini_), {"versao", "--programa", programa, "--versao", "1.2.10.0"}).codigo, 0);
        QCOMPARE(versoes(), QStringList{"1.2.10.0"});
        // Too few parts, too many, a part that is not a number, and nothing at all: a version
        // needs exactly four numbers.
        for (const char *errada : {"1.2.3", "1.2.3.4.5", "1.2.3.x", ""})
            QVERIFY(Admin(IniDoAdmin(ini_), {"versao", "--programa", programa, "--versao", errada}).codigo != 0);
        QVERIFY(Admin(IniDoAdmin(ini_), {"versao", "--versao", "1.0.0.0"}).codigo != 0);
        QCOMPARE(versoes(), QStringList{"1.2.10.0"});
    }

    // The update key pair: the private key only its owner reads, and an
    // existing key is never replaced (a lost key cannot be made again).
    // Publishing checks what it was given before it writes anything.
    void chavesEPublicacao()
    {
        QTemporaryDir pasta;
        const QString privada = pasta.filePath(QStringLiteral("privada.pem"));
        const QString publica = pasta.filePath(QStringLiteral("publica.pem"));
        const QStringList gerar{"chave", "gerar", "--chave-privada", privada, "--chave-publica", publica};
        ProcessoExecutado e = Admin(IniDoAdmin(ini_), gerar);
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        QCOMPARE(QFile::permissions(privada), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QFile arquivo(privada);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray chave = arquivo.readAll();
        QVERIFY(chave.startsWith("-----BEGIN PRIVATE KEY-----"));
        arquivo.close();
        e = Admin(IniDoAdmin(ini_), gerar);
        QVERIFY(e.codigo != 0);
        QVERIFY2(e.erros.contains(QStringLiteral("já existe")), qPrintable(e.erros));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), chave);

        const QString destino = pasta.filePath(QStringLiteral("db"));
        QVERIFY(QDir().mkpath(destino));
        for (const QStringList &errado :
             {QStringList{"--executavel", privada, "--versao", "1.2.3", "--chave-privada", privada, "--pasta", destino},
              // The real program under a version that is not its own would update again at every start.
              QStringList{"--executavel", QStringLiteral(VORTELAN_PROGRAMA), "--versao", "99.0.0.1", "--chave-privada",
                          privada, "--pasta", destino},
              QStringList{"--executavel", privada, "--versao", "1.2.3.4", "--pasta", destino},
              QStringList{"--executavel", pasta.filePath(QStringLiteral("nao-existe")), "--versao", "1.2.3.4",
                          "--chave-privada", privada, "--pasta", destino}}) {
            e = Admin(IniDoAdmin(ini_), QStringList{"publicar"} + errado);
            QVERIFY2(e.codigo != 0 && !e.erros.isEmpty(), qPrintable(errado.join(u' ')));
        }
        QCOMPARE(QDir(destino).entryList(QDir::Files), QStringList());
    }

    // The office's scripts read the exit code: 0 without errors (a warning
    // is no error), 1 with errors, 2 when a file cannot be read; one line a
    // problem, named by the file.
    void verificarArquivos()
    {
        QTemporaryDir pasta;
        QFile referencia(QStringLiteral(VORTELAN_REMESSA_DE_REFERENCIA));
        QVERIFY(referencia.open(QIODevice::ReadOnly));
        QByteArray bytes = referencia.readAll();
        const auto gravar = [&pasta](const QString &nome, const QByteArray &conteudo) {
            QFile f(pasta.filePath(nome));
            return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() ? f.fileName() : QString();
        };
        const QString limpo = gravar(QStringLiteral("B0000503.231"), bytes);
        ProcessoExecutado e = Admin(IniDoAdmin(ini_), {"verificar", limpo});
        QCOMPARE(e.codigo, 0);
        QCOMPARE(e.saida, QStringLiteral("B0000503.231: sem problemas.\n"));

        QByteArray estragado = bytes;
        estragado.replace(602 + 443, 2, "ZZ"); // the debtor's state of the first title
        const QString comErro = gravar(QStringLiteral("B0000503.232"), estragado);
        e = Admin(IniDoAdmin(ini_), {"verificar", limpo, comErro});
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.saida.contains(QStringLiteral("B0000503.232: erro: linha 2, colunas 444-445 (UFDEVED)")),
                 qPrintable(e.saida));

        e = Admin(IniDoAdmin(ini_), {"verificar", comErro, pasta.filePath(QStringLiteral("nao-existe"))});
        QCOMPARE(e.codigo, 2);
        QVERIFY(e.erros.contains(QStringLiteral("o arquivo não existe")));
        QVERIFY(Admin(IniDoAdmin(ini_), {"verificar"}).codigo != 0);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include after it is required because
// a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstAdmin)
#include "tst_admin.moc"
