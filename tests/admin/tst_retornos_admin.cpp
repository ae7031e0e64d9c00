/*
 * Runs the admin program as a separate process to import return rows from CSV and list them back,
 * then checks its exit code, its messages and the rows left in the table. initTestCase fills the
 * shared ini path, configuration and direct database connection, and the other tests rely on all
 * three. Most tests go through importar and listar, while quantos and plain queries look at the
 * table without passing through the program under test. Two tests also call the publishing and
 * reading functions directly, and the demo test starts a private server for itself.
 */
#include "servidor_de_teste.h"

#include "admin/core/retornos_admin.h"
#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "base/configuracao.h"
#include "help/core/manuais.h"
#include "retornos/core/leitura_de_retornos.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace ServidorDeTeste;
using Retornos::Campo;
using Retornos::Retorno;

// Return rows published and listed by vortelan-admin. Each test works on a
// praça of its own, as the server is shared by tests running at once.
class TstRetornosAdmin : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // The ini that importar and listar hand to the program unless a test passes another;
    // semSenhaDosRetornosRecusado also reads it as the source of its altered copy.
    QString ini_;
    Configuracao configuracao_;
    // Optional because the connection can only be built once initTestCase has read the
    // configuration. Qt Test runs no test function when initTestCase fails, so the tests
    // dereference it without asking.
    std::optional<BancoDeDados> contas_;

    // The exact listings and the counts of 0 and 249 hold only if no other row carries the same
    // praça, so a test must call this once and keep the value.
    static QString pracaUnica() { return usuarioUnico(QStringLiteral("TESTE-RETORNO")); }

    // Writes into the temporary folder and returns the full path. An existing file of the same
    // name is truncated, which lets importar reuse one name for each run. The file is closed when
    // f goes out of scope, so the content is on disk before the caller starts a process that reads
    // it.
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta_.filePath(nome);
        QFile f(caminho);
        // A failed or short write only warns; the test carries on and has to fail on its own
        // checks.
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            qWarning("cannot write %s", qPrintable(caminho));
        return caminho;
    }

    // An empty ini stands for ini_, since a default argument cannot name a non-static member.
    ProcessoExecutado importar(const QByteArray &csv, const QString &ini = {})
    {
        return Admin(ini.isEmpty() ? ini_ : ini, {"retorno", "importar", arquivo(QStringLiteral("retornos.csv"), csv)});
    }

    // Apres is fixed at 0308, so a row a test wants to see listed must carry that value as well as
    // the praça.
    ProcessoExecutado listar(const QString &praca, const QString &ini = {})
    {
        return Admin(ini.isEmpty() ? ini_ : ini, {"retorno", "listar", "--Praca", praca, "--Apres", "0308"});
    }

    // Counts rows under any Apres. It gives -1 when the query yields no row, so that a failed read
    // cannot pass for the 0 that the refusal tests expect.
    qint64 quantos(const QString &praca)
    {
        QSqlQuery q = contas_->executar(QStringLiteral("SELECT COUNT(*) FROM retorno WHERE Praca = ?"), {praca});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // A listed line: the values given by column name, the others empty.
    static QString linhaListada(const QMap<QString, QString> &valores)
    {
        // Follows the order of Colunas(), not that of the map. A name that matches no column is
        // dropped without notice, and its cell is then expected to be empty.
        QStringList celulas;
        for (const Retornos::Coluna &c : Retornos::Colunas())
            celulas.append(valores.value(c.nome));
        // Nothing is quoted here: a value holding a semicolon or a quote must be passed already
        // quoted, as the Devedor of P2 is.
        return celulas.join(u';');
    }

    static QString cabecalhoListado()
    {
        QStringList nomes;
        for (const Retornos::Coluna &c : Retornos::Colunas())
            nomes.append(c.nome);
        return nomes.join(u';');
    }

private slots:
    void initTestCase()
    {
        // The checks come first because each QVERIFY returns on failure, which keeps the steps
        // below from running without a folder or a server.
        QVERIFY(pasta_.isValid());
        QVERIFY2(disponivel() && QFile::exists(arquivoDeConfiguracao()),
                 "VORTELAN_TESTE_INI must name the vortelan.ini of a running test server: run ./test.sh");
        ini_ = IniDoAdmin(arquivoDeConfiguracao());
        configuracao_ = Configuracao::Ler(ini_);
        contas_.emplace(BancoDeDados::Servidor(configuracao_, configuracao_.bancoContas, nullptr, nullptr));
        contas_->conectar();
    }

    // Columns in any order, both date forms, both decimal separators, a BOM,
    // CR LF, a blank line and a quoted cell come back in the stored forms,
    // exact to the cent, ordered by DataProtoc (none first); the listing
    // imports again as it stands.
    void importadoListadoEImportadoDeNovo()
    {
        const QString praca = pracaUnica();
        // Both separators and both date forms appear within single rows, so the form cannot be
        // settled once for the whole file. P3 holds the hard amounts: fifteen digits, and -0.07,
        // whose sign is lost if it is taken from the whole part, which is zero.
        const QByteArray csv =
            QStringLiteral("\uFEFF"
                           "Protocolo;ValorOrig;Praca;Emissao;Apres;DataProtoc;Devedor;ValorProt;Custas;Situacao;"
                           "DataSituacao\r\n"
                           "P1;1234,56;%1;31/12/2024;0308;2025-01-10;JOSÉ DA CONCEIÇÃO;0.07;-12,3;PAGO;15/01/2025\r\n"
                           "P2;10;%1;2024-02-29;0308;;\"ACME; FILIAL \"\"SUL\"\"\";0,5;;;\r\n"
                           "\r\n"
                           "P3;9999999999999.99;%1;;0308;05/01/2025;;-0.07;0;PROTESTO;\r\n")
                .arg(praca)
                .toUtf8();
        ProcessoExecutado e = importar(csv);
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        // Three, not four: the blank line between P2 and P3 is neither counted nor refused.
        QCOMPARE(e.saida, QStringLiteral("3 retornos publicados.\n"));

        // Listed first because its DataProtoc is empty. 10 becomes 10.00 and 0,5 becomes 0.50, but
        // the empty Custas stays empty and does not turn into 0.00, unlike the 0 given in P3.
        const QString p2 = linhaListada({{"Praca", praca},
                                         {"Apres", "0308"},
                                         {"Protocolo", "P2"},
                                         {"Devedor", "\"ACME; FILIAL \"\"SUL\"\"\""},
                                         {"Emissao", "2024-02-29"},
                                         {"ValorOrig", "10.00"},
                                         {"ValorProt", "0.50"}});
        // 05/01/2025 is read day first, as 5 January, which puts P3 before P1 and its 10 January
        // although it comes last in the file.
        const QString p3 = linhaListada({{"Praca", praca},
                                         {"Apres", "0308"},
                                         {"Protocolo", "P3"},
                                         {"DataProtoc", "2025-01-05"},
                                         {"Situacao", "PROTESTO"},
                                         {"ValorOrig", "9999999999999.99"},
                                         {"ValorProt", "-0.07"},
                                         {"Custas", "0.00"}});
        const QString p1 = linhaListada({{"Praca", praca},
                                         {"Apres", "0308"},
                                         {"Protocolo", "P1"},
                                         {"DataProtoc", "2025-01-10"},
                                         {"Situacao", "PAGO"},
                                         {"DataSituacao", "2025-01-15"},
                                         {"Devedor", "JOSÉ DA CONCEIÇÃO"},
                                         {"Emissao", "2024-12-31"},
                                         {"ValorOrig", "1234.56"},
                                         {"ValorProt", "0.07"},
                                         {"Custas", "-12.30"}});
        e = listar(praca);
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        // The empty string at the end comes from splitting after the final line break. The
        // parentheses around the list keep the macro from taking its commas as argument
        // separators.
        QCOMPARE(e.saida.split(u'\n'), (QStringList{cabecalhoListado(), p2, p3, p1, QString()}));

        e = importar(e.saida.toUtf8());
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        e = listar(praca);
        // Importing adds rows and never replaces those with the same Protocolo, so each line now
        // appears twice. The three DataProtoc values differ, which is why equal lines end up next
        // to each other.
        QCOMPARE(e.saida.split(u'\n'), (QStringList{cabecalhoListado(), p2, p2, p3, p3, p1, p1, QString()}));
    }

    // Encrypted columns hold the cipher of the stored clear form; plain ones
    // their server types; an empty plain date is NULL.
    void armazenadoCifradoNaFormaDeGuarda()
    {
        const QString praca = pracaUnica();
        const ProcessoExecutado e =
            importar(QStringLiteral("Praca;Apres;Protocolo;DataProtoc;Situacao;Devedor;Emissao;ValorOrig\n"
                                    "%1;0308;P1;;PAGO;MARIA DAS DORES;01/03/2024;1234,5\n")
                         .arg(praca)
                         .toUtf8());
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));

        // The checks below pick the columns by position, from 0 for DataProtoc to 5 for Custas, so
        // the order of this SELECT must not change alone.
        QSqlQuery q = contas_->executar(
            QStringLiteral("SELECT DataProtoc, Situacao, Devedor, Emissao, ValorOrig, Custas FROM retorno "
                           "WHERE Praca = ?"),
            {praca});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toString(), QStringLiteral("PAGO"));
        // Built from the same ini that was given to the program, so both sides use the same
        // password.
        const CifraDeCampos cifra(configuracao_.senhaCamposRetornos);
        // Position and clear text of each encrypted column. The clear text is the stored form, not
        // the one in the file: 01/03/2024 was encrypted as 2024-03-01 and 1234,5 as 1234.50.
        const QList<std::pair<int, QString>> cifradas{{2, "MARIA DAS DORES"}, {3, "2024-03-01"}, {4, "1234.50"}};
        for (const auto &[indice, claro] : cifradas) {
            const QString armazenado = q.value(indice).toString();
            // The prefix alone would not prove encryption, so the stored text must also not
            // contain the clear value.
            QVERIFY2(armazenado.startsWith(QStringLiteral("v1:")) && !armazenado.contains(claro), qPrintable(claro));
            QCOMPARE(cifra.decifrar(armazenado), claro);
        }
        // Custas is not in the file's header. NULL and empty text both pass here, because a null
        // QString compares equal to an empty one; DataProtoc above is held to NULL strictly.
        QCOMPARE(q.value(5).toString(), QString());
    }

    // Each row gives a header, a bad line, the line number the error must name and a piece of its
    // text. {P} stands for the praça, which is only known when the test runs.
    void arquivoMalformadoRecusado_data()
    {
        QTest::addColumn<QByteArray>("cabecalho");
        QTest::addColumn<QByteArray>("linhaRuim");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("trecho");

        const QByteArray cabecalho = "Praca;Apres;Protocolo;DataProtoc;ValorOrig;Convenio;Especie";
        const QByteArray boa = "{P};0308;B;2025-01-10;1,00;*;DMI";
        // Replaces each occurrence of the given text, so it has to be one that appears once in the
        // good line.
        const auto comValor = [&boa](const char *de, const char *para) { return QByteArray(boa).replace(de, para); };
        QTest::newRow("células a menos") << cabecalho << QByteArray("{P};0308;B;2025-01-10;1,00;*") << 4
                                         << "tem 6 colunas e o cabeçalho tem 7";
        QTest::newRow("células a mais") << cabecalho << boa + ";X" << 4 << "tem 8 colunas";
        QTest::newRow("mês 13") << cabecalho << comValor("2025-01-10", "2025-13-01") << 4 << "coluna DataProtoc";
        // 2023 is not a leap year; the import test has 2024-02-29 accepted.
        QTest::newRow("dia que não existe") << cabecalho << comValor("2025-01-10", "29/02/2023") << 4
                                            << "coluna DataProtoc";
        QTest::newRow("data sem zeros") << cabecalho << comValor("2025-01-10", "1/2/2024") << 4 << "coluna DataProtoc";
        QTest::newRow("separador de milhar") << cabecalho << comValor("1,00", "1.234,56") << 4 << "coluna ValorOrig";
        QTest::newRow("três casas decimais") << cabecalho << comValor("1,00", "12,345") << 4 << "coluna ValorOrig";
        QTest::newRow("valor sem parte inteira") << cabecalho << comValor("1,00", ",50") << 4 << "coluna ValorOrig";
        // One character fits in Convenio and two do not, just as three fit in Especie and four do
        // not. The good lines sit exactly on both limits.
        QTest::newRow("texto simples longo") << cabecalho << comValor(";*;", ";**;") << 4 << "coluna Convenio";
        QTest::newRow("texto cifrado longo") << cabecalho << comValor("DMI", "DMIX") << 4 << "coluna Especie";
        QTest::newRow("protocolo vazio") << cabecalho << comValor(";B;", ";;") << 4 << "coluna Protocolo";
        QTest::newRow("aspas sem fechar") << cabecalho << comValor("DMI", "\"DMI") << 4 << "aspas";
        // 0xC9 opens a two-byte UTF-8 sequence, but the line break that follows cannot continue
        // it.
        QTest::newRow("não é UTF-8") << cabecalho << comValor("DMI", "D\xC9") << 4 << "UTF-8";
        QTest::newRow("coluna desconhecida") << cabecalho + ";Valor" << boa << 1 << "\"Valor\"";
        QTest::newRow("chave da tabela") << "id;" + cabecalho << boa << 1 << "\"id\"";
        QTest::newRow("coluna repetida") << cabecalho + ";Apres" << boa << 1 << "mais de uma vez";
        QTest::newRow("sem Protocolo") << QByteArray("Praca;Apres;DataProtoc;ValorOrig;Convenio;Especie") << boa << 1
                                       << "\"Protocolo\"";
    }

    // The mistake is named with its line and column, and nothing of the
    // file is published, the good lines before it included.
    void arquivoMalformadoRecusado()
    {
        QFETCH(QByteArray, cabecalho);
        QFETCH(QByteArray, linhaRuim);
        QFETCH(int, numero);
        QFETCH(QString, trecho);
        const QByteArray praca = pracaUnica().toUtf8();
        const QByteArray boa = "{P};0308;B;2025-01-10;1,00;*;DMI";
        // The empty last item ends the file with a line break. {P} is replaced after joining, so
        // that the bad line gets the praça too.
        const QByteArray csv = QByteArrayList{cabecalho, boa, boa, linhaRuim, boa, QByteArray()}.join('\n').replace(
            "{P}", praca);

        const ProcessoExecutado e = importar(csv);
        QCOMPARE(e.codigo, 1);
        QVERIFY2(e.erros.contains(QStringLiteral("Linha %1").arg(numero)) && e.erros.contains(trecho)
                     && e.erros.contains(QStringLiteral("Nenhum retorno do arquivo foi publicado")),
                 qPrintable(e.erros));
        QCOMPARE(quantos(QString::fromUtf8(praca)), 0);
    }

    // The server refusing a row after others were written undoes those too.
    void falhaNoServidorDesfazOQueFoiGravado()
    {
        const QString praca = pracaUnica();
        QList<Retorno> retornos;
        // With row 220 spoiled below, 220 good rows come before the refused one and 29 after it.
        // Rows are built directly, with values already in stored form.
        for (int i = 0; i < 250; ++i) {
            Retorno r;
            r.setTexto(Campo::Praca, praca);
            r.setTexto(Campo::Apres, QStringLiteral("0308"));
            r.setTexto(Campo::Protocolo, QString::number(i));
            r.setTexto(Campo::ValorOrig, QStringLiteral("1.00"));
            retornos.append(r);
        }
        // Wider than the column: refused by the server, never by the file reader.
        retornos[220].setTexto(Campo::Apres, QStringLiteral("030800"));

        // Publishing uses a connection of its own, while quantos counts through contas_ and so
        // sees what another connection sees.
        BancoDeDados banco = BancoDeDados::Servidor(configuracao_, configuracao_.bancoContas, nullptr, nullptr);
        banco.conectar();
        QVERIFY_THROWS_EXCEPTION(ErroDeBanco,
                                 PublicarRetornos(banco, CifraDeCampos(configuracao_.senhaCamposRetornos), retornos));
        QCOMPARE(quantos(praca), 0);
        retornos.removeAt(220);
        PublicarRetornos(banco, CifraDeCampos(configuracao_.senhaCamposRetornos), retornos);
        // The same connection is used again, which shows that the failure left it usable. Rows
        // still pending from the first attempt would push the count above 249.
        QCOMPARE(quantos(praca), 249);
    }

    // Without the returns password nothing is written or read.
    void semSenhaDosRetornosRecusado()
    {
        QFile original(ini_);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Only the password line is taken out, so the refusal can have no other cause. The
        // multiline option makes ^ and $ match at each line, and the optional line break goes with
        // the line.
        const QByteArray semSenha =
            QString::fromUtf8(original.readAll())
                .remove(QRegularExpression(QStringLiteral("^senha_retornos=.*$\\n?"),
                                           QRegularExpression::MultilineOption))
                .toUtf8();
        const QString ini = arquivo(QStringLiteral("sem-senha.ini"), semSenha);
        const QString praca = pracaUnica();

        // Both commands run, in this order, before the first check. The error must name the
        // missing setting as section/key.
        for (const ProcessoExecutado &e :
             {importar(QStringLiteral("Praca;Apres;Protocolo\n%1;0308;P1\n").arg(praca).toUtf8(), ini),
              listar(praca, ini)}) {
            QCOMPARE(e.codigo, 1);
            QVERIFY2(e.erros.contains(QStringLiteral("criptografia/senha_retornos")), qPrintable(e.erros));
        }
        QCOMPARE(quantos(praca), 0);
    }

    // The demo needs a server without accounts, so it runs on one of its own.
    // Its presenter reads the rows through its own view: every case the
    // returns window distinguishes is there, and none is unreadable.
    void demonstracaoPublicaOsRetornosDoApresentante()
    {
        // Declared before the guard that stops the server, so it is destroyed after it: the folder
        // is removed only once the stop has run.
        QTemporaryDir pasta;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VORTELAN_SERVIDOR_PASTA"), pasta.filePath(QStringLiteral("servidor")));
        // A port and a folder of its own keep this server apart from the shared one.
        ambiente.insert(QStringLiteral("VORTELAN_PORTA"), QString::number(PortaLivre()));
        const auto script = [&ambiente](const QString &acao) {
            // VORTELAN_SERVIDOR_LOCAL has to be defined by the build as a string literal, since
            // QStringLiteral accepts nothing else.
            return Executar(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {acao}, {}, ambiente);
        };
        ProcessoExecutado e = script(QStringLiteral("start"));
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        // Set only once the start has succeeded. A failing check returns from the function, and
        // the guard still stops the server then. It needs a name, as an unnamed guard would run at
        // once. The connections opened later are destroyed before it.
        const auto parar = qScopeGuard([&script] { script(QStringLiteral("stop")); });
        const QString ini = pasta.filePath(QStringLiteral("servidor/vortelan.ini"));
        e = Admin(IniDoAdmin(ini), {"criar-esquema"});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        e = Admin(IniDoAdmin(ini), {"demo"});
        QVERIFY2(e.codigo == 0 && e.saida.contains(QStringLiteral("Retornos de demonstração publicados: 30.")),
                 qPrintable(e.tudo()));
        // The manual's videos, as the program reads them before any login.
        const Configuracao publica = Configuracao::Ler(ini).publica();
        BancoDeDados manuais = BancoDeDados::Servidor(publica, publica.bancoContas, nullptr, nullptr);
        manuais.conectar();
        QCOMPARE(Manuais::Ler(manuais).size(), 6);

        // Reads with the demo login's configuration, its connection and its returns password, not
        // with the admin's.
        const Configuracao programa =
            Configuracao::Ler(ini).comLogin(QStringLiteral("demo"), QStringLiteral("demo1234"));
        BancoDeDados banco = BancoDeDados::Servidor(programa, programa.bancoContas, nullptr, nullptr);
        banco.conectar();
        QList<Retorno> lidos;
        // Pages are appended, so the count below holds however many pages the rows arrive in.
        Retornos::LerRetornos(banco, CifraDeCampos(programa.senhaCamposRetornos), QStringLiteral("JI-PARANA"),
                              QStringLiteral("0308"), [&lidos](QList<Retorno> &&pagina) {
                                  lidos += pagina;
                                  return true;
                              });
        QCOMPARE(lidos.size(), 30);

        // Gives the distinct values of a field, the empty one included. Comparing whole sets means
        // that a new value in the demo data fails the test as much as a missing one.
        const auto valores = [&lidos](Campo campo) {
            QSet<QString> todos;
            for (const Retorno &r : lidos)
                todos.insert(r.texto(campo));
            return todos;
        };
        QCOMPARE(valores(Campo::Situacao),
                 (QSet<QString>{"PAGO", "RETIRADO", "DEVOLVIDO SEM CUSTAS", "CANCELADO", "SUSTADO/SUSPENSO", "PROTESTO",
                                "PROTOCOLO", ""}));
        QCOMPARE(valores(Campo::Convenio), (QSet<QString>{"*", "#", ""}));
        QCOMPARE(valores(Campo::Aceite), (QSet<QString>{"A", "N"}));
        QCOMPARE(valores(Campo::Endosso), (QSet<QString>{"M", "T", ""}));
        QCOMPARE(valores(Campo::Falimentar), (QSet<QString>{"F", ""}));
        const QSet<QString> conhecidas{"1", "2", "3", "4", "25", "26", ""};
        QVERIFY(valores(Campo::Diligencia).contains(conhecidas));
        // Exactly one value lies outside the known ones, so the demo also covers a code that is
        // not recognised. With the seven known values that makes eight distinct ones.
        QCOMPARE(valores(Campo::Diligencia).subtract(conhecidas).size(), 1);

        QSet<QString> motivosSemCustas;
        QSet<int> digitosDoCredor;
        QSet<qint64> centavos;
        bool prov86NoConvenio = false;
        bool devedorAcentuado = false;
        for (const Retorno &r : lidos) {
            QVERIFY(!r.temIlegivel());
            if (r.texto(Campo::Situacao) == u"DEVOLVIDO SEM CUSTAS")
                motivosSemCustas.insert(r.texto(Campo::OutrasInf));
            const QString documento = r.texto(Campo::cnpjcredor);
            // The sign records the punctuation: 14 digits with a slash give -14, while 14 bare
            // digits would give 14 and fail the comparison below. An empty document would add a 0
            // and fail too.
            digitosDoCredor.insert(documento.count(QRegularExpression(QStringLiteral("[0-9]")))
                                   * (documento.contains(u'/') ? -1 : 1));
            // An absent amount becomes -1, which the check after the loop forbids, so each row
            // must have a ValorOrig.
            centavos.insert(r.centavos(Campo::ValorOrig).value_or(-1));
            // Both values must meet in the same row; finding them in different rows is not enough.
            prov86NoConvenio |= r.texto(Campo::Convenio) == u"*" && r.texto(Campo::prov86) == u"S";
            devedorAcentuado |= r.texto(Campo::Devedor).contains(QRegularExpression(QStringLiteral("[ÁÉÍÓÚÂÊÔÃÕÇ]")));
        }
        QCOMPARE(motivosSemCustas, (QSet<QString>{"0315", "0152"}));
        // Punctuated 14 digits, 11 bare digits, 13 bare digits.
        QCOMPARE(digitosDoCredor, (QSet<int>{-14, 11, 13}));
        // 123456 is 1234.56 in cents and 7 is 0.07.
        QVERIFY(centavos.contains(123456) && centavos.contains(7) && !centavos.contains(-1));
        QVERIFY(prov86NoConvenio);
        QVERIFY(devedorAcentuado);

        // A second run finds the accounts and adds no row.
        e = Admin(IniDoAdmin(ini), {"demo"});
        // Finding existing accounts is not an error: the exit code stays 0.
        QVERIFY2(e.codigo == 0 && e.saida.contains(QStringLiteral("já tem cadastros")), qPrintable(e.tudo()));
        const Configuracao admin = Configuracao::Ler(IniDoAdmin(ini));
        BancoDeDados contas = BancoDeDados::Servidor(admin, admin.bancoContas, nullptr, nullptr);
        contas.conectar();
        // No praça filter is needed, as this server belongs to the test alone. A second
        // publication would make it 60.
        QSqlQuery q = contas.executar(QStringLiteral("SELECT COUNT(*) FROM retorno"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 30);
    }
};

// Starts a QCoreApplication without a GUI, so the tests need no display. The .moc include below is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstRetornosAdmin)
#include "tst_retornos_admin.moc"
