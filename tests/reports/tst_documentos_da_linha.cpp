/*
 * Checks which PDF files GerarDocumentosDaLinha writes for one title line, how they are named and
 * what they contain. Each test builds an example request and a session with the two account
 * switches, lets the function write into a temporary folder and then reads the folder back in name
 * order. Messages to the user go to a scripted dialog object that records them, so the tests run
 * unattended and can also assert that nothing was shown. Reading the PDFs needs pdftotext on the
 * machine.
 */
#include "base/erro.h"
#include "dialogos_roteirizados.h"
#include "exemplos.h"
#include "reports/gui/documentos_da_linha.h"
#include "reports/gui/impressao.h"
#include "processo.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Relatorio;

namespace {

const QString Mercantil = QStringLiteral("PROTESTO DE DUPLICATA MERCANTIL POR INDICAÇÃO");
const QString Servico = QStringLiteral("PROTESTO DUPLICATA DE PRESTÃO DE SERVIÇO POR INDICAÇÃO");
const QString Explicativo = QStringLiteral("RELATÓRIO/PLANILHA EXPLICATIVO DE JUROS E ACRÉSCIMOS NOS TÍTULOS");

QString textoDoPdf(const QString &arquivo)
{
    return SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
}

// Hidden files are listed too, so a leftover temporary file would upset the counts. Sorting by
// name puts Declaracao before Explicativo, the order in which the test rows list their headings.
QStringList arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The two switches take "S" or "N": dmidsi allows the declarations and explica the explanation of
// interest.
Sessao sessao(const QString &dmidsi, const QString &explica)
{
    Sessao s = exemploSessao();
    s.Dataser = QDate(2024, 3, 5);
    s.cidcomp = QStringLiteral("CACOAL");
    s.dmidsi = dmidsi;
    s.explica = explica;
    return s;
}

} // namespace

class TstDocumentosDaLinha : public QObject {
    Q_OBJECT

private slots:
    // The documents of line 2 as the account's switches, the kind and the description say.
    void documentosConformeAConta_data()
    {
        QTest::addColumn<QString>("dmidsi");
        QTest::addColumn<QString>("explica");
        QTest::addColumn<QString>("especie");
        QTest::addColumn<bool>("comDescricao");
        QTest::addColumn<QStringList>("titulos"); // heading of each file, in name order

        QTest::newRow("DMI") << "S" << "N" << "DMI" << true << QStringList{Mercantil};
        QTest::newRow("DSI") << "S" << "N" << "DSI" << true << QStringList{Servico};
        // The kind may arrive as the full entry of a list; its leading DSI is enough to choose the
        // service form.
        QTest::newRow("texto da lista") << "S" << "N" << "DSI - DUPLICATA DE SERVIÇO" << false
                                        << QStringList{Servico};
        QTest::newRow("DSI e explicação") << "S" << "S" << "DSI" << true << QStringList{Servico, Explicativo};
        QTest::newRow("cheque explicado") << "S" << "S" << "CH" << true << QStringList{Explicativo};
        // DM shares two letters with DMI but gets no declaration.
        QTest::newRow("DM não é DMI") << "S" << "N" << "DM" << true << QStringList{};
        QTest::newRow("sem descrição") << "S" << "S" << "CH" << false << QStringList{};
        // The explanation needs both its switch and a description for the line. Here the switch is
        // on and the description is missing, so nothing is written.
        QTest::newRow("conta sem declarações") << "N" << "S" << "DMI" << false << QStringList{};
        QTest::newRow("conta sem nada") << "N" << "N" << "DMI" << true << QStringList{};
        QTest::newRow("só explicação") << "N" << "S" << "DMI" << true << QStringList{Explicativo};
    }

    void documentosConformeAConta()
    {
        QFETCH(QString, dmidsi);
        QFETCH(QString, explica);
        QFETCH(QString, especie);
        QFETCH(bool, comDescricao);
        QFETCH(QStringList, titulos);

        Requerimento r = exemploRequerimento();
        exemploLinha(r, 1, QStringLiteral("CH"), 100, 200);
        // The record takes only the three-letter code, while the function below receives the whole
        // text of the row.
        exemploLinha(r, 2, especie.left(3), 100000, 123456);
        DescricoesDeJuros d;
        d.guardar(1, QStringLiteral("DESCRICAO DA LINHA UM"));
        if (comDescricao)
            d.guardar(2, QStringLiteral("JUROS DE MORA DE 1% AO MES"));
        DialogosRoteirizados dialogos;
        QTemporaryDir pasta;

        GerarDocumentosDaLinha(2, r, sessao(dmidsi, explica), d, especie, pasta.path(), true, dialogos);

        const QStringList gerados = arquivos(pasta.path());
        // Has to come before the loop: a failed QCOMPARE leaves the test, so titulos[i] is not
        // read past its end.
        QCOMPARE(gerados.size(), titulos.size());
        const QRegularExpression nome(QStringLiteral("^(Declaracao|Explicativo)05032024\\d{9}_NF2_NN2\\.PDF$"));
        for (qsizetype i = 0; i < gerados.size(); ++i) {
            QVERIFY2(nome.match(gerados[i]).hasMatch(), qPrintable(gerados[i]));
            QCOMPARE(gerados[i].startsWith(QStringLiteral("Declaracao")), titulos[i] != Explicativo);
            const QString texto = textoDoPdf(pasta.filePath(gerados[i]));
            QVERIFY2(texto.contains(titulos[i]), qPrintable(texto));
            QVERIFY(texto.contains(QStringLiteral("NF2")));
        }
        // With true as the argument before the dialogs no message appears, even on a machine
        // without a printer; the last test passes false.
        QVERIFY(dialogos.mostradas.isEmpty());
    }

    // Lines 1 and 3 are DMI, line 2 DSI: three declarations, in line order.
    void tresDeclaracoesEmOrdem()
    {
        Requerimento r = exemploRequerimento();
        const QStringList especies{QStringLiteral("DMI"), QStringLiteral("DSI"), QStringLiteral("DMI")};
        for (int linha = 1; linha <= 3; ++linha)
            exemploLinha(r, linha, especies[linha - 1], 100000, 100000);
        DialogosRoteirizados dialogos;
        QTemporaryDir pasta;
        for (int linha = 1; linha <= 3; ++linha)
            GerarDocumentosDaLinha(linha, r, sessao(QStringLiteral("S"), QStringLiteral("S")), DescricoesDeJuros{},
                                   especies[linha - 1], pasta.path(), true, dialogos);

        // All names begin with the same word and date, so the nine digits after them decide the
        // sorting. They must grow from one call to the next for name order to be line order.
        QStringList gerados = arquivos(pasta.path());
        QCOMPARE(gerados.size(), 3);
        const QStringList esperados{Mercantil, Servico, Mercantil};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(gerados[i].endsWith(QStringLiteral("_NF%1_NN%1.PDF").arg(i + 1)), qPrintable(gerados[i]));
            const QString texto = textoDoPdf(pasta.filePath(gerados[i]));
            QVERIFY(texto.contains(esperados[i]));
            QVERIFY(!texto.contains(esperados[i] == Mercantil ? Servico : Mercantil));
        }
    }

    void pastaQueNaoExiste()
    {
        Requerimento r = exemploRequerimento();
        exemploLinha(r, 1, QStringLiteral("DMI"), 100000, 123456);
        DescricoesDeJuros d;
        d.guardar(1, QStringLiteral("JUROS"));
        DialogosRoteirizados dialogos;
        QTemporaryDir pasta;
        QVERIFY_THROWS_EXCEPTION(
            Erro,
            GerarDocumentosDaLinha(1, r, sessao(QStringLiteral("S"), QStringLiteral("S")), d, QStringLiteral("DMI"),
                                   pasta.filePath(QStringLiteral("Solicitacoes")), true, dialogos));
        // The function does not create the missing folder. Listing its parent, hidden entries
        // included, proves that neither the folder nor a stray file was left behind.
        QVERIFY(QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    // Without a default printer the user is told once per document and the PDFs are still written.
    void semImpressoraOsPdfsSaemMesmoAssim()
    {
        // With a default printer the call below would really print and no message would come, so
        // the test is skipped there.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer, which this test would use");
        Requerimento r = exemploRequerimento();
        exemploLinha(r, 1, QStringLiteral("DSI"), 100000, 123456);
        DescricoesDeJuros d;
        d.guardar(1, QStringLiteral("JUROS"));
        DialogosRoteirizados dialogos;
        QTemporaryDir pasta;
        GerarDocumentosDaLinha(1, r, sessao(QStringLiteral("S"), QStringLiteral("S")), d, QStringLiteral("DSI"),
                               pasta.path(), false, dialogos);
        // Declaration and explanation are both due for this line, which gives two messages and,
        // below, two files.
        QCOMPARE(dialogos.mostradas, (QStringList{MensagemSemImpressora(), MensagemSemImpressora()}));
        QCOMPARE(arquivos(pasta.path()).size(), 2);
    }
};

// Printer support and PDF text layout need a GUI application object, so the variant without one
// would not do.
QTEST_MAIN(TstDocumentosDaLinha)
#include "tst_documentos_da_linha.moc"
