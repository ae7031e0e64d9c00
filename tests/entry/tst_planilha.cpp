// Spreadsheets as their writers make them: CSV files in the forms Excel and
// LibreOffice save, and .xlsx workbooks written by a spreadsheet library
// (openpyxl) in the test; bad files each give a clear message.
#include "base/erro.h"
#include "entry/core/planilha.h"
#include "processo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Planilhas;

namespace {

QString mensagemDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const Erro &e) {
        return e.mensagem();
    }
    return QString();
}

bool gravar(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Runs a Python program with openpyxl that writes `arquivo`.
bool planilhaDoOpenpyxl(const QString &arquivo, const QString &programa)
{
    const ProcessoExecutado e =
        Executar(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), programa, arquivo});
    if (e.codigo != 0)
        qWarning("python3: %s", qPrintable(e.tudo()));
    return e.codigo == 0;
}

} // namespace

class TstPlanilha : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;

private slots:
    void csv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("linhas");
        const QList<QStringList> simples{{"Devedor", "Valor"}, {"JOÃO", "12,50"}};
        QTest::newRow("ponto e vírgula, CR LF, UTF-8 com BOM")
            << QByteArray("\xEF\xBB\xBF" "Devedor;Valor\r\nJOÃO;12,50\r\n") << simples;
        QTest::newRow("vírgula, LF, UTF-8 sem BOM") << QByteArray("Devedor,Valor\nJOÃO,\"12,50\"\n") << simples;
        QTest::newRow("Windows-1252") << QByteArray("Devedor;Valor\r\nJO\xC3" "O;12,50\r\n").replace("\xC3", "\xC3")
                                      << simples;
        QTest::newRow("aspas com separador, aspas e quebra")
            << QByteArray("A;B\r\n\"X;Y\";\"diz \"\"oi\"\"\nsegunda\"\r\n")
            << QList<QStringList>{{"A", "B"}, {"X;Y", "diz \"oi\"\nsegunda"}};
        QTest::newRow("linhas vazias e espaços") << QByteArray("A;B\r\n\r\n  x  ; y\r\n;\r\n\r\n")
                                                 << QList<QStringList>{{"A", "B"}, {"x", "y"}};
        QTest::newRow("sem fim de linha no fim") << QByteArray("A;B\r\n1;2") << QList<QStringList>{{"A", "B"}, {"1", "2"}};
    }

    void csv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, linhas);
        QCOMPARE(LerCsv(bytes).linhas, linhas);
    }

    void windows1252()
    {
        // "JOÃO D'ÁVILA – 1º" as Windows-1252 writes it: not UTF-8.
        const QByteArray bytes("Nome\r\nJO\xC3O D'\xC1VILA \x96 1\xBA\r\n");
        QCOMPARE(LerCsv(bytes).linhas.value(1), QStringList{QStringLiteral("JOÃO D'ÁVILA – 1º")});
    }

    // A cell of 50 MB is refused at once, naming its row and column; a file
    // of 100 000 rows is read whole.
    void limites()
    {
        QByteArray grande("A;B\r\n1;");
        grande.append(50 * 1024 * 1024, 'x');
        const QString motivo = mensagemDe([&] { LerCsv(grande); });
        QVERIFY2(motivo.contains(QStringLiteral("linha 2, coluna B")), qPrintable(motivo));
        QByteArray muitas("A;B\r\n");
        for (int i = 0; i < 100000; ++i)
            muitas += QByteArray::number(i) + ";x\r\n";
        const Planilha p = LerCsv(muitas);
        QCOMPARE(p.linhas.size(), 100001);
        QCOMPARE(p.linhas.last(), (QStringList{"99999", "x"}));
    }

    void nomesDasColunas()
    {
        QCOMPARE(NomeDaColuna(1), QStringLiteral("A"));
        QCOMPARE(NomeDaColuna(26), QStringLiteral("Z"));
        QCOMPARE(NomeDaColuna(27), QStringLiteral("AA"));
        QCOMPARE(NomeDaColuna(703), QStringLiteral("AAA"));
    }

    // The first sheet of a real workbook: texts, numbers with "," decimals,
    // a date cell as dd/mm/yyyy, a plain day number left as a number, a
    // number kept as text, a merged range (only its first cell holds the
    // value), a gap of rows, and a formula's cached value.
    void xlsx()
    {
        const QString arquivo = pasta_.filePath(QStringLiteral("titulos.xlsx"));
        QVERIFY(planilhaDoOpenpyxl(arquivo, QStringLiteral(R"(
import sys, datetime, zipfile, shutil
from openpyxl import Workbook
w = Workbook()
s = w.active
s.title = "Titulos"
s.append(["Devedor", "Valor", "Vencimento", "Serial", "Texto", "CPF"])
s.append(["JOÃO DA SILVA", 1234.56, datetime.date(2024, 2, 1), 45292, "1.234,56", 52998224725])
s["A4"] = "DEPOIS DO VAZIO"
s.merge_cells("B4:C4")
s["B4"] = 7
s["F4"] = "=B4*2"
w.create_sheet("Outra")["A1"] = "não é lida"
w.save(sys.argv[1])
# the cached result a spreadsheet program keeps beside a formula
tmp = sys.argv[1] + ".tmp"
with zipfile.ZipFile(sys.argv[1]) as z, zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as saida:
    for item in z.infolist():
        dados = z.read(item.filename)
        if item.filename == "xl/worksheets/sheet1.xml":
            dados = dados.replace(b"<f>B4*2</f><v></v>", b"<f>B4*2</f><v>14</v>")
        saida.writestr(item, dados)
shutil.move(tmp, sys.argv[1])
)")));
        const Planilha p = LerXlsx(arquivo);
        QCOMPARE(p.linhas.size(), 3);
        QCOMPARE(p.linhas[0], (QStringList{"Devedor", "Valor", "Vencimento", "Serial", "Texto", "CPF"}));
        QCOMPARE(p.linhas[1], (QStringList{"JOÃO DA SILVA", "1234,56", "01/02/2024", "45292", "1.234,56", "52998224725"}));
        QCOMPARE(p.linhas[2], (QStringList{"DEPOIS DO VAZIO", "7", "", "", "", "14"}));
    }

    // A workbook of the 1904 date system reads its dates as they show; a
    // cell past the spreadsheet's own size is refused naming where it is.
    void xlsxDe1904ECelulaGrande()
    {
        const QString de1904 = pasta_.filePath(QStringLiteral("1904.xlsx"));
        QVERIFY(planilhaDoOpenpyxl(de1904, QStringLiteral(R"(
import sys, datetime
from openpyxl import Workbook
from openpyxl.utils.datetime import CALENDAR_MAC_1904
w = Workbook()
w.epoch = CALENDAR_MAC_1904
s = w.active
s.append(["Vencimento"])
s.append([datetime.date(2024, 2, 1)])
w.save(sys.argv[1])
)")));
        QCOMPARE(LerXlsx(de1904).linhas.value(1), QStringList{"01/02/2024"});

        const QString grande = pasta_.filePath(QStringLiteral("grande.xlsx"));
        QVERIFY(planilhaDoOpenpyxl(grande, QStringLiteral(R"(
import sys, zipfile, shutil
from openpyxl import Workbook
w = Workbook()
s = w.active
s.append(["Devedor", "Valor"])
s.append(["JOAO", "x" * 100])
w.save(sys.argv[1])
# openpyxl itself keeps a cell within the limit: the file is made longer by hand
tmp = sys.argv[1] + ".tmp"
with zipfile.ZipFile(sys.argv[1]) as z, zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as saida:
    for item in z.infolist():
        dados = z.read(item.filename)
        if item.filename == "xl/worksheets/sheet1.xml":
            dados = dados.replace(b"x" * 100, b"x" * 40000)
        saida.writestr(item, dados)
shutil.move(tmp, sys.argv[1])
)")));
        const QString motivo = mensagemDe([&] { LerXlsx(grande); });
        QVERIFY2(motivo.contains(QStringLiteral("linha 2, coluna B")), qPrintable(motivo));
    }

    void arquivosRuins()
    {
        const QString aleatorio = pasta_.filePath(QStringLiteral("ruim.xlsx"));
        QVERIFY(gravar(aleatorio, QByteArray(4000, '\x17')));
        QVERIFY(mensagemDe([&] { Ler(aleatorio); }).contains(QStringLiteral("não é uma planilha .xlsx")));
        const QString vazio = pasta_.filePath(QStringLiteral("vazio.csv"));
        QVERIFY(gravar(vazio, QByteArray()));
        QVERIFY(mensagemDe([&] { Ler(vazio); }).contains(QStringLiteral("está vazia")));
        const QString texto = pasta_.filePath(QStringLiteral("notas.txt"));
        QVERIFY(gravar(texto, "a;b"));
        QVERIFY(mensagemDe([&] { Ler(texto); }).contains(QStringLiteral("não é uma planilha .csv nem .xlsx")));
        QVERIFY(mensagemDe([&] { Ler(pasta_.filePath(QStringLiteral("nao-existe.csv"))); }).contains(QStringLiteral("Não foi possível ler")));
        // A zip that is no workbook.
        const QString zip = pasta_.filePath(QStringLiteral("outro.xlsx"));
        QVERIFY(planilhaDoOpenpyxl(zip, QStringLiteral("import sys, zipfile\nzipfile.ZipFile(sys.argv[1], 'w').writestr('a.txt', 'x')\n")));
        QVERIFY(mensagemDe([&] { Ler(zip); }).contains(QStringLiteral("não é uma planilha .xlsx")));
    }
};

QTEST_APPLESS_MAIN(TstPlanilha)
#include "tst_planilha.moc"
