/*
 * Exercises the page that lists the titles of a remittance file, working it through its buttons,
 * grids and methods and reading the outcome from the shared tables. Fixture builds a page over a
 * temporary folder, with scripted dialogs that answer its questions and record what was shown.
 * Sample requests are converted into rows and put in the titles table. The page follows that table
 * by itself, so a test changes the table or clicks a button and checks right after. Answers and
 * file paths must be scripted before the action that asks for them.
 */
#include "dialogos_roteirizados.h"
#include "exemplos.h"
#include "remessa/core/arquivo_titulos.h"
#include "remessa/core/pastas.h"
#include "remessa/gui/PaginaTitulosParaArquivo.h"
#include "remessa/gui/TfrmFebraVerTitu.h"
#include "reports/gui/janela_de_visualizacao.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Remessa;
using namespace Remessa::Transacao;

namespace {

// The file box also tells where it would have opened.
class DialogosComPasta : public DialogosRoteirizados {
public:
    QString pastaDoArquivo;
    // Notes the starting folder and hands the call on, so the scripted answers and the list of
    // shown messages work as in the base class.
    std::optional<QString> escolherArquivo(const QString &titulo, const QString &pasta, const QString &filtro) override
    {
        pastaDoArquivo = pasta;
        return DialogosRoteirizados::escolherArquivo(titulo, pasta, filtro);
    }
};

// Rows of one request: a title per line given, each followed by its
// co-debtor row when asked. Lines are numbered NF1, NF2, ... and NN1, NN2, ...
QList<Registro> titulos(std::initializer_list<int> linhas, bool comSolidario)
{
    Requerimento req = exemploRequerimento();
    for (int linha : linhas)
        exemploLinha(req, linha, QStringLiteral("DMI"), 10000 * linha, 10000 * linha);
    return ConverterRequerimento(req, comSolidario, QString());
}

// "NF1/1" for the main debtor of title NF1, "NF1/2" for its co-debtor.
QStringList nomes(const TabelaRegistros &t)
{
    // A record whose debtor counter is null reads as "/0", which matches none of the expected
    // names.
    QStringList n;
    for (const Registro &r : t.registros())
        n << r.texto(NROTITUL) + u'/' + QString::number(r.numero(NRCONTDEV).value_or(0));
    return n;
}

// Member order matters: the page is built last, from references to the members above it, and so is
// destroyed first, while they still exist.
struct Fixture {
    QTemporaryDir pasta;
    Sessao sessao = exemploSessao();
    TabelasRemessa tabelas;
    DialogosComPasta dialogos;
    PaginaTitulosParaArquivo pagina{tabelas, sessao, pasta.path(), dialogos};

    // The rows go in after the page is built, so they reach the grids as a change to the table,
    // not as something found at construction.
    explicit Fixture(const QList<Registro> &linhas = {}) { tabelas.titulos.acrescentar(linhas); }

    // Finds a child widget by object name and type together, and gives null when no child has
    // both; the strings must equal the names set on the page.
    template<class T> T *controle(const char *nome) { return pagina.findChild<T *>(QString::fromLatin1(nome)); }
    QTableView *grade() { return controle<QTableView>("DBGrid2"); }
    // Looks the column up by its heading and not by its position, so callers do not depend on the
    // column order.
    QString celula(int linha, const QString &titulo)
    {
        const QAbstractItemModel *m = grade()->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                return m->index(linha, c).data().toString();
        }
        // An unknown heading comes back as a text that names it, so the failed comparison tells
        // which column is gone.
        return QStringLiteral("(sem coluna %1)").arg(titulo);
    }
    // The path follows the session's presenter code and date. It ends in a slash, so a file name
    // can be appended directly.
    QString arqint() const
    {
        return PastaArqint(PastaDoDia(pasta.path(), sessao.aprescod, sessao.Dataser));
    }
};

} // namespace

// A slot with a _data partner runs once per row of that partner. Each run builds its own Fixture,
// so no rows, answers or files pass from one run to the next.
class TstPaginaTitulos : public QObject {
    Q_OBJECT

private slots:
    void colunasDaListagem()
    {
        Fixture f;
        // Headings in column order. The widths below run parallel to this list, so a column added
        // here needs a width there too.
        const QStringList titulos{
            QStringLiteral("Devedor"),        QStringLiteral("Aceite"),          QStringLiteral("Endosso"),
            QStringLiteral("Declara"),        QStringLiteral("Especie"),         QStringLiteral("Nº do Título"),
            QStringLiteral("Nosso Número"),   QStringLiteral("Emissão"),         QStringLiteral("Vencimento"),
            QStringLiteral("Valor Original"), QStringLiteral("Valor a Protestar"), QStringLiteral("Solidário"),
        };
        // A 0 means no planned width: Aceite and Declara must then be at least as wide as the
        // header's default section.
        const QList<int> larguras{259, 0, 78, 0, 45, 86, 111, 59, 59, 77, 103, 44};
        QTableView *g = f.grade();
        QCOMPARE(g->model()->columnCount(), titulos.size());
        const int padrao = g->horizontalHeader()->defaultSectionSize();
        for (int c = 0; c < titulos.size(); ++c) {
            QCOMPARE(g->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
            // The planned width, or more where the heading needs it with the fonts here.
            QVERIFY2(g->columnWidth(c) >= (larguras[c] ? larguras[c] : padrao), qPrintable(titulos[c]));
            QVERIFY2(g->columnWidth(c) >= g->horizontalHeader()->sectionSizeHint(c), qPrintable(titulos[c]));
        }
        QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(g->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(f.controle<QComboBox>("ComboBox8")->currentText(), QStringLiteral("NOME DO DEVEDOR"));
        QCOMPARE(f.controle<QLabel>("Label1")->buddy(), f.controle<QComboBox>("ComboBox8"));
        // isHidden is asked and not isVisible: the page is not on screen here, and isVisible is
        // false for the children of a window that is not shown.
        for (const char *nome : {"DBGrid3", "DBGrid4", "DBGrid5"})
            QVERIFY2(f.controle<QTableView>(nome)->isHidden(), nome);
        // The all-fields grid has one column per field of the layout, so a field constant doubles
        // as its column number in the other tests.
        QCOMPARE(f.controle<QTableView>("DBGrid5")->model()->columnCount(), LayoutTransacao().quantidade());
    }

    // Each row stores one raw value in a field and gives the heading and the text that the listing
    // must show for it. Codes outside the known set must show as empty text, not as the raw code.
    void valorMostrado_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("mostrado");

        // Puts the columns of a row in one call. The heading goes through fromUtf8 because some
        // headings hold accented letters.
        const auto linha = [](const char *nome, int campo, QVariant v, const char *coluna, const QString &m) {
            QTest::newRow(nome) << campo << v << QString::fromUtf8(coluna) << m;
        };
        const QString texto = QStringLiteral("X");
        linha("aceite A", INFACEITE, QStringLiteral("A"), "Aceite", QStringLiteral("SIM"));
        linha("aceite N", INFACEITE, QStringLiteral("N"), "Aceite", QStringLiteral("NÃO"));
        // Empty and null both read as NÃO, while an unknown letter shows nothing.
        linha("aceite vazio", INFACEITE, QString(), "Aceite", QStringLiteral("NÃO"));
        linha("aceite nulo", INFACEITE, QVariant(), "Aceite", QStringLiteral("NÃO"));
        linha("aceite outro", INFACEITE, texto, "Aceite", QString());
        // Here empty is a value of its own, EM BRANCO, and differs from the unknown X, which shows
        // as empty text.
        linha("endosso vazio", TPENDOSSO, QString(), "Endosso", QStringLiteral("EM BRANCO"));
        linha("endosso M", TPENDOSSO, QStringLiteral("M"), "Endosso", QStringLiteral("MANDATÁRIO"));
        linha("endosso T", TPENDOSSO, QStringLiteral("T"), "Endosso", QStringLiteral("TRANSLATIVO"));
        linha("endosso outro", TPENDOSSO, texto, "Endosso", QString());
        // Dates are stored as the number ddmmyyyy, so a day below 10 loses its leading zero:
        // 5032023 has 7 digits and is read as 05, 03, 2023.
        linha("emissao 7 digitos", DTEMISS, qint64(5032023), "Emissão", QStringLiteral("05/03/2023"));
        linha("vencimento 8 digitos", DTVCTO, qint64(31122023), "Vencimento", QStringLiteral("31/12/2023"));
        // With 6 digits the number does not fit ddmmyyyy even with one zero put back, so the cell
        // stays empty.
        linha("data de 6 digitos", DTVCTO, qint64(512023), "Vencimento", QString());
        // Amounts are whole cents: 12345 is R$ 123,45, and 123456789 gets a dot for each group of
        // thousands.
        linha("valor original", VLRTIT, qint64(12345), "Valor Original", QStringLiteral("R$ 123,45"));
        linha("valor a protestar", SDOTIT, qint64(123456789), "Valor a Protestar", QStringLiteral("R$ 1.234.567,89"));
        // The debtor counter decides this column: 1 is the main debtor, 2 the co-debtor, and
        // another number such as 3 shows nothing.
        linha("principal", NRCONTDEV, qint64(1), "Solidário", QStringLiteral("NÃO"));
        linha("solidario", NRCONTDEV, qint64(2), "Solidário", QStringLiteral("SIM"));
        linha("contador outro", NRCONTDEV, qint64(3), "Solidário", QString());
        // Names are not trimmed: the blanks on both sides must reach the cell.
        linha("devedor como guardado", NMDEVEDOR, QStringLiteral("  Nome  "), "Devedor", QStringLiteral("  Nome  "));
    }

    void valorMostrado()
    {
        QFETCH(int, campo);
        QFETCH(QVariant, guardado);
        QFETCH(QString, coluna);
        QFETCH(QString, mostrado);
        // The value is set on the record before the table gets it, so the test covers how the page
        // reads a stored value, not how the conversion produces it.
        QList<Registro> r = titulos({1}, false);
        r[0].setValor(campo, guardado);
        Fixture f(r);
        QCOMPARE(f.celula(0, coluna), mostrado);
    }

    // Each title with a co-debtor shows two rows, the second in navy with
    // "SIM"; the all-fields grid follows the same rules.
    void solidarioEmAzulMarinho()
    {
        // One line with a co-debtor makes row 0 the main debtor and row 1 the co-debtor.
        Fixture f(titulos({1}, true));
        const QColor marinho(0, 0, 128);
        QCOMPARE(f.celula(0, QStringLiteral("Devedor")), QStringLiteral("JOAO DA SILVA"));
        QCOMPARE(f.celula(1, QStringLiteral("Devedor")), QStringLiteral("MARIA SOUZA COMERCIO"));
        QCOMPARE(f.celula(0, QStringLiteral("Solidário")), QStringLiteral("NÃO"));
        QCOMPARE(f.celula(1, QStringLiteral("Solidário")), QStringLiteral("SIM"));
        const QAbstractItemModel *m = f.grade()->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            // An invalid variant means no colour of its own, so the main debtor's row keeps the
            // view's normal text colour.
            QVERIFY(!m->index(0, c).data(Qt::ForegroundRole).isValid());
            QCOMPARE(m->index(1, c).data(Qt::ForegroundRole).value<QColor>(), marinho);
        }
        const QAbstractItemModel *todos = f.controle<QTableView>("DBGrid5")->model();
        QCOMPARE(todos->headerData(NRCONTDEV, Qt::Horizontal).toString(), QStringLiteral("NRCONTDEV"));
        QCOMPARE(todos->index(1, NRCONTDEV).data().toString(), QStringLiteral("SIM"));
        // The stored 10000 cents appear as money here too, while the document in the next check
        // stays as bare digits.
        QCOMPARE(todos->index(1, SDOTIT).data().toString(), QStringLiteral("R$ 100,00"));
        QCOMPARE(todos->index(1, NRIDDEVED).data().toString(), QStringLiteral("11444777000161"));
        QCOMPARE(todos->index(1, NMSACVEND).data(Qt::ForegroundRole).value<QColor>(), marinho);
    }

    // The grid's model stays consistent while the table gains, loses,
    // renumbers and replaces rows.
    void modeloConsistente()
    {
        Fixture f;
        // The testers listen to the models' signals and fail the test when these do not match the
        // content, so they must exist before the first change to the table.
        QAbstractItemModelTester listagem(f.grade()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester todos(f.controle<QTableView>("DBGrid5")->model(),
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.tabelas.titulos.acrescentar(titulos({1, 2}, true));
        // Four rows numbered from 2 get 2, 3, 4 and 5, so row 3 shows 5.
        f.tabelas.titulos.numerarEmSequencia(NRSEQARQ, 2);
        QCOMPARE(f.controle<QTableView>("DBGrid5")->model()->index(3, NRSEQARQ).data().toString(),
                 QStringLiteral("5"));
        // Rows 1 and 2 go, which leaves two of the four.
        f.tabelas.titulos.remover(1, 2);
        QCOMPARE(f.grade()->model()->rowCount(), 2);
        // Two rows give way to one here, so the replacement must also bring the row count up to
        // date.
        f.tabelas.titulos.substituir(titulos({3}, false));
        QCOMPARE(f.celula(0, QStringLiteral("Nº do Título")), QStringLiteral("NF3"));
    }

    // linha is the row selected before the click, restam the rows left as nomes writes them, and
    // atual the row that must be current afterwards.
    void excluir_data()
    {
        QTest::addColumn<QList<Registro>>("tabela");
        QTest::addColumn<int>("linha");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<QStringList>("restam");
        QTest::addColumn<int>("atual");

        const QList<Registro> comSolidarioEDepois = titulos({1}, true) + titulos({2}, false);
        QTest::newRow("principal leva o solidario")
            << comSolidarioEDepois << 0 << true << QStringList{QStringLiteral("NF2/1")} << 0;
        // The co-debtor goes alone, and the row that moves up into position 1 becomes current.
        QTest::newRow("solidario sozinho")
            << comSolidarioEDepois << 1 << true << QStringList{QStringLiteral("NF1/1"), QStringLiteral("NF2/1")} << 1;
        // No row 2 is left after this deletion, so the current row steps back to 1.
        QTest::newRow("ultima depois de um solidario")
            << comSolidarioEDepois << 2 << true << QStringList{QStringLiteral("NF1/1"), QStringLiteral("NF1/2")} << 1;
        QTest::newRow("principal seguido de principal")
            << titulos({2}, false) + titulos({1}, true) << 0 << true
            << QStringList{QStringLiteral("NF1/1"), QStringLiteral("NF1/2")} << 0;
        // Only a main debtor's row takes the next one along, even when that is a co-debtor's.
        QTest::newRow("solidario seguido de solidario")
            << titulos({1}, true) + titulos({2}, true).mid(1) << 1 << true
            << QStringList{QStringLiteral("NF1/1"), QStringLiteral("NF2/2")} << 1;
        // A refusal leaves the rows and the current row as they were.
        QTest::newRow("resposta nao")
            << comSolidarioEDepois << 0 << false
            << QStringList{QStringLiteral("NF1/1"), QStringLiteral("NF1/2"), QStringLiteral("NF2/1")} << 0;
    }

    void excluir()
    {
        QFETCH(QList<Registro>, tabela);
        QFETCH(int, linha);
        QFETCH(bool, resposta);
        QFETCH(QStringList, restam);
        QFETCH(int, atual);
        Fixture f(tabela);
        f.grade()->selectRow(linha);
        // Read from the local list, because the page's table may have lost the row by the time the
        // question is compared.
        const QString titulo = tabela[linha].texto(NROTITUL);
        // The answer has to be in place before the click, since the question is asked and answered
        // inside it.
        f.dialogos.respostas = {resposta};
        f.controle<QPushButton>("Button16")->click();
        // The question mentions the co-debtors in each case, even when the selected row has none.
        const QString pergunta = QStringLiteral("Deseja excluir o título DMI %1? (juntamente com seus solidários)");
        QCOMPARE(f.dialogos.mostradas, QStringList{pergunta.arg(titulo)});
        QCOMPARE(nomes(f.tabelas.titulos), restam);
        QCOMPARE(f.pagina.linhaAtual(), atual);
        // The current row and the selection are separate states in Qt, so both are checked.
        QVERIFY(f.grade()->selectionModel()->isRowSelected(atual, {}));
    }

    // The buttons that need rows are there only while the table has rows,
    // and the page says so once each time that turns, on every path that
    // changes the titles: a request added, a title deleted, a file loaded,
    // an addition undone. Checked right after the change: nothing polls.
    void botoesSeguemATabela_data()
    {
        // sinais lists the values expected from haTitulosMudou, in order. It is empty where the
        // table had rows before and still has some after.
        QTest::addColumn<QList<Registro>>("antes");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QList<Registro>>("doArquivo");
        QTest::addColumn<bool>("depois");
        QTest::addColumn<QList<bool>>("sinais");

        const QList<Registro> nenhum;
        QTest::newRow("pedido na tabela vazia") << nenhum << "pedido" << nenhum << true << QList<bool>{true};
        QTest::newRow("pedido na tabela com titulos")
            << titulos({1}, false) << "pedido" << nenhum << true << QList<bool>{};
        // Deleting the main debtor takes its co-debtor too, so one click empties a table of two
        // rows.
        QTest::newRow("excluido o ultimo titulo com seu solidario")
            << titulos({1}, true) << "excluir" << nenhum << false << QList<bool>{false};
        QTest::newRow("excluido um de dois titulos")
            << titulos({1}, false) + titulos({2}, false) << "excluir" << nenhum << true << QList<bool>{};
        QTest::newRow("arquivo carregado na tabela vazia")
            << nenhum << "carregar" << titulos({2}, true) << true << QList<bool>{true};
        QTest::newRow("arquivo vazio carregado") << titulos({1}, false) << "carregar" << nenhum << false
                                                 << QList<bool>{false};
        // The rows must be swapped without the page reporting an empty table in between, or false
        // and then true would be sent.
        QTest::newRow("arquivo carregado sobre titulos")
            << titulos({1}, false) << "carregar" << titulos({2}, true) << true << QList<bool>{};
        QTest::newRow("pedido desfeito") << titulos({1}, false) << "desfazer" << nenhum << false
                                         << QList<bool>{false};
    }

    void botoesSeguemATabela()
    {
        QFETCH(QList<Registro>, antes);
        QFETCH(QString, acao);
        QFETCH(QList<Registro>, doArquivo);
        QFETCH(bool, depois);
        QFETCH(QList<bool>, sinais);
        Fixture f(antes);
        QPushButton *excluir = f.controle<QPushButton>("Button16");
        QPushButton *relatorio = f.controle<QPushButton>("Button14");
        const bool haviaTitulos = !antes.isEmpty();
        // The starting state is checked as well, because the rows came in after the page had been
        // built over an empty table.
        QCOMPARE(f.pagina.haTitulos(), haviaTitulos);
        QCOMPARE(excluir->isHidden(), !haviaTitulos);
        QCOMPARE(relatorio->isHidden(), !haviaTitulos);
        // The spy starts once the fixture's rows are in, so it records just what the action below
        // causes.
        QSignalSpy mudou(&f.pagina, &PaginaTitulosParaArquivo::haTitulosMudou);

        if (acao == u"pedido") {
            Requerimento req = exemploRequerimento();
            exemploLinha(req, 3, QStringLiteral("DMI"), 30000, 30000);
            // Adds the request straight to the tables and not through the page, so the page has to
            // notice the new rows by itself.
            GerarListagensParaArquivo(req, false, f.sessao, f.tabelas);
        } else if (acao == u"excluir") {
            f.grade()->selectRow(0);
            f.dialogos.respostas = {true};
            excluir->click();
        } else if (acao == u"carregar") {
            TabelaRegistros salvos(LayoutTransacao());
            salvos.acrescentar(doArquivo);
            const QString caminho = f.pasta.filePath(QStringLiteral("titulos.txt"));
            // Written by the free function, so the load is tested without the page's own save.
            SalvarTitulos(salvos, caminho);
            f.dialogos.respostas = {true};
            f.dialogos.arquivos = {caminho};
            f.pagina.CarregarTitulos();
            QCOMPARE(f.tabelas.titulos.registros(), doArquivo);
        } else {
            // An undone addition is played by putting an empty list in place of the rows.
            f.tabelas.titulos.substituir({});
        }

        QCOMPARE(excluir->isHidden(), !depois);
        QCOMPARE(relatorio->isHidden(), !depois);
        QCOMPARE(f.pagina.haTitulos(), depois);
        QList<bool> emitidos;
        for (const QList<QVariant> &sinal : mudou)
            emitidos << sinal.at(0).toBool();
        QCOMPARE(emitidos, sinais);
        // linhaAtual is negative when there is no row to be current.
        QCOMPARE(f.pagina.linhaAtual() >= 0, depois);
    }

    // The developer's grids show and hide together, and only when asked.
    void gradesDeDesenvolvedor()
    {
        Fixture f(titulos({1}, false));
        // Reads the state afresh on each call, in the order DBGrid3, DBGrid4, DBGrid5.
        const auto escondidas = [&f] {
            QList<bool> e;
            for (const char *nome : {"DBGrid3", "DBGrid4", "DBGrid5"})
                e << f.controle<QTableView>(nome)->isHidden();
            return e;
        };
        QCOMPARE(escondidas(), QList<bool>({true, true, true}));
        f.pagina.mostrarGradesDeDesenvolvedor(true);
        QCOMPARE(escondidas(), QList<bool>({false, false, false}));
        QVERIFY(!f.grade()->isHidden());
        // This removes the one title there is. The developer's grids must stay open over an empty
        // table, unlike the buttons that need rows.
        f.tabelas.titulos.remover(0);
        QCOMPARE(escondidas(), QList<bool>({false, false, false}));
        f.pagina.mostrarGradesDeDesenvolvedor(false);
        QCOMPARE(escondidas(), QList<bool>({true, true, true}));
        QVERIFY(!f.grade()->isHidden());
    }

    // Whole value, case-sensitive; the document by its digits. A miss leaves
    // the grid where it was and says nothing.
    void pesquisar_data()
    {
        // criterio is the index in ComboBox8: 0 for the name, 1 the document, 2 the title number,
        // 3 the Nosso Número. linha is the row current afterwards; the search begins with row 3
        // current, so a 3 here stands for a miss.
        QTest::addColumn<int>("criterio");
        QTest::addColumn<QStringList>("digitado");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<int>("linha");

        const QString nome = QStringLiteral("Nome do Devedor");
        const QString documento = QStringLiteral("CPF/CNPJ do Devedor");
        const QString numero = QStringLiteral("Número do título");
        const QString nosso = QStringLiteral("Nosso Número");
        // This name is on rows 1 and 3. The first match from the top wins, although row 3 is the
        // current one.
        QTest::newRow("nome") << 0 << QStringList{QStringLiteral("MARIA SOUZA COMERCIO")} << nome << 1;
        QTest::newRow("nome em minusculas") << 0 << QStringList{QStringLiteral("maria souza comercio")} << nome << 3;
        QTest::newRow("parte do nome") << 0 << QStringList{QStringLiteral("MARIA")} << nome << 3;
        QTest::newRow("cpf pontuado") << 1 << QStringList{QStringLiteral("123.456.789-09")} << documento << 0;
        // The digits 01234567890 must match the stored number 1234567890, which has no leading
        // zero.
        QTest::newRow("cpf com zero a esquerda")
            << 1 << QStringList{QStringLiteral("012.345.678-90")} << documento << 2;
        QTest::newRow("cnpj com espacos") << 1 << QStringList{QStringLiteral(" 11.444.777/0001-61 ")} << documento << 1;
        // The letter makes the whole entry a miss; it is not dropped to search by the digits that
        // remain.
        QTest::newRow("documento com letra") << 1 << QStringList{QStringLiteral("123.456.789-0X")} << documento << 3;
        QTest::newRow("numero do titulo") << 2 << QStringList{QStringLiteral("NF2")} << numero << 2;
        QTest::newRow("numero em minusculas") << 2 << QStringList{QStringLiteral("nf2")} << numero << 3;
        QTest::newRow("nosso numero") << 3 << QStringList{QStringLiteral("NN1")} << nosso << 0;
        // An empty text and a cancelled box, scripted as a list without any text, both leave the
        // current row alone.
        QTest::newRow("resposta vazia") << 2 << QStringList{QString()} << numero << 3;
        QTest::newRow("cancelado") << 2 << QStringList{} << numero << 3;
    }

    void pesquisar()
    {
        QFETCH(int, criterio);
        QFETCH(QStringList, digitado);
        QFETCH(QString, pergunta);
        QFETCH(int, linha);
        // Four rows: NF1 on 0 and 1, NF2 on 2 and 3, with the main debtor first in each pair.
        QList<Registro> tabela = titulos({1, 2}, true);
        // A CPF with a leading zero is stored as a shorter number.
        tabela[2].setNumero(NRIDDEVED, 1234567890);
        Fixture f(tabela);
        // After an append the last row is current, which gives the misses a row to stay on.
        QCOMPARE(f.pagina.linhaAtual(), 3);
        f.controle<QComboBox>("ComboBox8")->setCurrentIndex(criterio);
        f.dialogos.textos = digitado;
        f.controle<QPushButton>("Button13")->click();
        QCOMPARE(f.dialogos.mostradas, QStringList{pergunta});
        QCOMPARE(f.pagina.linhaAtual(), linha);
    }

    // Saved in the day folder's Arqint under the time-stamped name; loading
    // that file replaces whatever the table holds.
    void salvarECarregar()
    {
        Fixture f(titulos({1}, true) + titulos({2}, false));
        // The three rows get the numbers 2, 3 and 4, so the round trip covers this field with
        // known values.
        f.tabelas.titulos.numerarEmSequencia(NRSEQARQ, 2);
        const QList<Registro> salvos = f.tabelas.titulos.registros();

        f.dialogos.respostas = {true};
        f.pagina.SalvarTitulos();
        QCOMPARE(f.dialogos.mostradas, QStringList{QStringLiteral("Deseja Salvar títulos em um arquivo?")});
        const QStringList arquivos = QDir(f.arqint()).entryList(QDir::Files);
        QCOMPARE(arquivos.size(), 1);
        // Day, month, year and the time to the second, with no counter such as _2 after it.
        const QRegularExpression nome(QStringLiteral("^Titulos\\d\\d_\\d\\d_\\d{4}_\\d{6}\\.txt$"));
        QVERIFY2(nome.match(arquivos[0]).hasMatch(), qPrintable(arquivos[0]));

        // Six other rows take the place of the saved ones, so a match further down can come from
        // nothing but the file.
        f.tabelas.titulos.substituir(titulos({3, 4, 5}, true));
        f.dialogos.mostradas.clear();
        f.dialogos.respostas = {true};
        f.dialogos.arquivos = {f.arqint() + arquivos[0]};
        f.pagina.CarregarTitulos();
        QCOMPARE(f.dialogos.mostradas.first(), QStringLiteral("Deseja carregar títulos de um arquivo?"));
        // The question and the file box, with no error message after them.
        QCOMPARE(f.dialogos.mostradas.size(), 2);
        QCOMPARE(f.dialogos.pastaDoArquivo, f.arqint());
        QCOMPARE(f.tabelas.titulos.registros(), salvos);
        QCOMPARE(f.celula(0, QStringLiteral("Nº do Título")), QStringLiteral("NF1"));
        // Unlike an append, a load makes the first row current.
        QCOMPARE(f.pagina.linhaAtual(), 0);
        // The column width must outlive the replacement of the rows.
        QCOMPARE(f.grade()->columnWidth(0), 259);
    }

    void respostaNaoNaoFazNada()
    {
        Fixture f(titulos({1}, false));
        // No yes or no is scripted, and both questions must then count as refused. The path is
        // there to see whether it gets used.
        f.dialogos.arquivos = {QStringLiteral("/nao/importa.txt")};
        f.pagina.SalvarTitulos();
        f.pagina.CarregarTitulos();
        // The save must stop before it creates a folder, not just before it writes the file.
        QVERIFY(!QDir(f.pasta.filePath(QStringLiteral("Arquivos"))).exists());
        QCOMPARE(f.dialogos.mostradas.size(), 2);
        // The path is still waiting in the script, so the file box did not open.
        QCOMPARE(f.dialogos.arquivos.size(), 1);
        QCOMPARE(nomes(f.tabelas.titulos), QStringList{QStringLiteral("NF1/1")});
    }

    // A damaged file loads nothing and the user reads why.
    void arquivoDanificado()
    {
        Fixture f(titulos({1}, true));
        // The page's save makes this folder itself; here the free function writes the file, so the
        // test makes it.
        QDir().mkpath(f.arqint());
        const QString caminho = f.arqint() + QStringLiteral("Titulos05_03_2023_1015.txt");
        SalvarTitulos(f.tabelas.titulos, caminho);
        QFile arquivo(caminho);
        // Cut to half its size, the file still begins like a titles file but has lost its end.
        QVERIFY(arquivo.resize(arquivo.size() / 2));

        // These rows differ from those in the file, so even a partial load would show in the
        // comparison.
        f.tabelas.titulos.substituir(titulos({2}, false));
        const QList<Registro> antes = f.tabelas.titulos.registros();
        f.dialogos.respostas = {true};
        f.dialogos.arquivos = {caminho};
        f.pagina.CarregarTitulos();
        QCOMPARE(f.tabelas.titulos.registros(), antes);
        // The question, the file box and the error message.
        QCOMPARE(f.dialogos.mostradas.size(), 3);
        QCOMPARE(f.dialogos.mostradas.last(),
                 QStringLiteral("O arquivo \"%1\" não é um arquivo de títulos do Vortelan.").arg(caminho));
    }

    // The save's failure reaches the user instead of passing unseen.
    void falhaAoSalvar()
    {
        Fixture f(titulos({1}, false));
        // An ordinary file takes the name that the Arquivos folder needs, so the folder cannot be
        // created.
        QFile bloqueio(f.pasta.filePath(QStringLiteral("Arquivos")));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        f.dialogos.respostas = {true};
        f.pagina.SalvarTitulos();
        // The question comes first, then the failure.
        QCOMPARE(f.dialogos.mostradas.size(), 2);
        QVERIFY2(f.dialogos.mostradas.last().startsWith(QStringLiteral("Não foi possível criar a pasta")),
                 qPrintable(f.dialogos.mostradas.last()));
    }

    void relatorioSemTitulos()
    {
        Fixture f;
        // Called directly, as Button14 is hidden while the table is empty; the handler has its own
        // check for that case.
        f.pagina.Button14Click();
        QCOMPARE(f.dialogos.mostradas, QStringList{QStringLiteral("Não há títulos lançados. Por favor lance os títulos "
                                                                  "para posteriormente gerar o relatório.")});
    }

    // The listing's warnings come first, one by one, then its preview.
    void relatorioDosListados()
    {
        QList<Registro> tabela = titulos({1}, true);
        // A document type of 0 on the co-debtor brings up the warning expected below.
        tabela[1].setNumero(TIPOIDEV, 0);
        Fixture f(tabela);
        // Stays at -1 if no preview opens, which then fails the page count at the end.
        int paginas = -1;
        // The click below does not return until the preview closes, so the timer is set first. It
        // fires inside the preview's event loop, reads the page count and closes the window.
        QTimer::singleShot(0, this, [&] {
            auto *previa = qobject_cast<Relatorio::JanelaDeVisualizacao *>(QApplication::activeModalWidget());
            if (!previa)
                return;
            paginas = previa->paginas();
            previa->accept();
        });
        f.controle<QPushButton>("Button14")->click();
        QCOMPARE(f.dialogos.mostradas,
                 QStringList{QStringLiteral("Devedor sem CPF/CNPJ no arquivo. Por favor Verifgique.")});
        QCOMPARE(paginas, 1);
    }

    // A double click opens the viewer on the row clicked, in either grid.
    void visualizadorDaLinha()
    {
        Fixture f(titulos({1}, true) + titulos({2}, false));
        // The grids need a real layout for visualRect and the mouse events to work, so the page
        // gets a size and goes on screen. DBGrid5 starts hidden and has to be shown for its turn.
        f.pagina.resize(1200, 600);
        f.controle<QTableView>("DBGrid5")->show();
        f.pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.pagina));

        // Double-clicks a row and returns the debtor name that the viewer showed, or an empty
        // string if no viewer opened.
        const auto abrir = [&](QTableView *grade, int linha) {
            QString devedor;
            // Runs inside the viewer's modal loop while the double click below is still waiting,
            // so the captured devedor is alive.
            QTimer::singleShot(0, this, [&] {
                auto *janela = qobject_cast<TfrmFebraVerTitu *>(QApplication::activeModalWidget());
                if (!janela)
                    return;
                devedor = janela->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text();
                janela->reject();
            });
            // visualRect answers in viewport coordinates, which is why the mouse events go to the
            // viewport and not to the grid itself.
            const QPoint ponto = grade->visualRect(grade->model()->index(linha, 1)).center();
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
            return devedor;
        };
        QCOMPARE(abrir(f.grade(), 1), QStringLiteral("MARIA SOUZA COMERCIO"));
        // Row 2 is the main debtor of NF2. The click in this grid also moves the page's current
        // row, as the next check shows.
        QCOMPARE(abrir(f.controle<QTableView>("DBGrid5"), 2), QStringLiteral("JOAO DA SILVA"));
        QCOMPARE(f.pagina.linhaAtual(), 2);
    }
};

// The tests create widgets, so the main function must build a QApplication. The moc include that
// follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstPaginaTitulos)
#include "tst_pagina_titulos.moc"
