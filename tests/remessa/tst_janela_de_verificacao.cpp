// The list of a check: a sound model, sorted by line number (not as text),
// the file column only for several files, and the summary's words.
#include "dialogos_roteirizados.h"
#include "remessa/gui/TfrmVerificacao.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace Remessa;

// Builds the verification window from a fixed list of problems and reads back what its grid and
// summary show. The rows are read through the view's own model, so the order compared is the one a
// user sees. A second window, with two files and no problems, covers the clean summary and the
// file column.
class TstJanelaDeVerificacao : public QObject {
    Q_OBJECT

    static QList<ProblemaNoArquivo> problemas()
    {
        return {{QStringLiteral("B0000503.231"), {Gravidade::Erro, 10, 444, 445, QStringLiteral("UFDEVED"), "\"XX\"", "UF"}},
                {QStringLiteral("B0000503.231"), {Gravidade::Aviso, 9, 346, 359, QStringLiteral("NRIDDEVED"), "\"1\"", "CPF"}},
                {QStringLiteral("B0000503.231"), {Gravidade::Erro, 0, 0, 0, QStringLiteral("nome do arquivo"), "x", "y"}}};
    }

private slots:
    void listaOrdenadaPelaLinha()
    {
        DialogosRoteirizados dialogos;
        TfrmVerificacao janela(problemas(), {QStringLiteral("/pasta/B0000503.231")}, dialogos);
        // Stays attached until the test ends; in QtTest mode an inconsistency in the model is
        // reported as a test failure.
        QAbstractItemModelTester testador(const_cast<ModeloDosProblemas *>(&janela.modelo()),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto *grade = janela.findChild<QTableView *>(QStringLiteral("DBGrid1"));
        const auto linhas = [grade] {
            QStringList l;
            for (int i = 0; i < grade->model()->rowCount(); ++i)
                l.append(grade->model()->index(i, ModeloDosProblemas::Linha).data().toString());
            return l;
        };
        // Ascending order is expected before any sort is asked for.
        QCOMPARE(linhas(), (QStringList{"-", "9", "10"}));
        grade->sortByColumn(ModeloDosProblemas::Linha, Qt::DescendingOrder);
        QCOMPARE(linhas(), (QStringList{"10", "9", "-"}));
        QVERIFY(grade->isColumnHidden(ModeloDosProblemas::Arquivo));
        QCOMPARE(janela.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("B0000503.231: 2 erro(s) e 1 aviso(s). Um arquivo com erros seria recusado pelo "
                                "Tabelionato: não o entregue como está."));
        // The number of files comes from the list of paths, as there are no problems to count them
        // from, and two paths are enough to show the file column.
        TfrmVerificacao limpa({}, {QStringLiteral("/a/B1.231"), QStringLiteral("/a/B2.231")}, dialogos);
        QCOMPARE(limpa.resumo(), QStringLiteral("2 arquivos: nenhum problema encontrado pelas regras do Tabelionato."));
        QVERIFY(!limpa.findChild<QTableView *>(QStringLiteral("DBGrid1"))->isColumnHidden(ModeloDosProblemas::Arquivo));
    }
};

// The window is made of widgets, which need the full application object that this macro creates.
QTEST_MAIN(TstJanelaDeVerificacao)
#include "tst_janela_de_verificacao.moc"
