// Importing a spreadsheet through the real main window of a logged-in
// presenter on the test server: the preview, the add road for each valid
// request, "Cancelar" between requests, the daily limit, an .xlsx written by a
// spreadsheet library, and a file of 50 titles concluded and checked.
#include "janela_logada.h"
#include "processo.h"
#include "remessa/core/arquivo_titulos.h"
#include "remessa/core/verificacao_do_arquivo.h"

#include <QAction>
#include <QDir>
#include <QProgressBar>
#include <QStandardItemModel>

using namespace ServidorDeTeste;

namespace {

// The column order here must match the fields that linhas() and the Python script in
// planilhaXlsx() write. There is no line break at the end: CSV callers append "\r\n" themselves,
// and the script splits this same text at ";" to get its header cells.
const QString Cabecalho = QStringLiteral(
    "Devedor;CPF/CNPJ do devedor;Endereço do devedor;Bairro do devedor;Cidade do devedor;UF do devedor;CEP do devedor;"
    "Espécie;Número do título;Emissão;Vencimento;Valor original;Valor a protestar;Aceite;Endosso;Declaração;"
    "Tipo de protesto");

// `devedores` debtors of `titulos` titles each, as rows; documents that pass their check digits.
QString linhas(int devedores, int titulos)
{
    // The list is reused from its start when there are more debtors than documents: with ten
    // debtors, 0 and 5 share the first one. They still become separate requests, because the names
    // differ.
    static const QStringList documentos{"529.982.247-25", "111.444.777-35", "11.444.777/0001-61", "123.456.789-09",
                                        "11.222.333/0001-81"};
    QString texto;
    for (int d = 0; d < devedores; ++d) {
        // Rows of one debtor must stay consecutive to be grouped, and up to seven of them fit in
        // one request, so callers that pass 5 or 3 titles get exactly one request per debtor.
        for (int t = 0; t < titulos; ++t) {
            // Both value columns take the same %5, so original and protested value never differ
            // and no interest description is called for. For d = 3 and t = 4 the row has document
            // 123.456.789-09, title NF3-4, kind CH and the value 103,04; the title index padded to
            // two digits gives the cents.
            texto += QStringLiteral("DEVEDOR %1 DA SILVA;%2;RUA %1;CENTRO;JI-PARANA;RO;76900-000;%4;NF%1-%3;"
                                    "05/01/2024;05/02/2024;%5;%5;N;M;A;COMUM\r\n")
                         .arg(d)
                         .arg(documentos[d % documentos.size()])
                         .arg(t)
                         .arg(t % 2 ? QStringLiteral("DM") : QStringLiteral("CH"))
                         .arg(QStringLiteral("%1,%2").arg(100 + d).arg(t, 2, 10, QLatin1Char('0')));
        }
    }
    return texto;
}

} // namespace

// Each test opens its own logged-in session and follows the same road: gravar() writes a sheet,
// abrir() loads it into the preview, importar() adds the requests, and the checks then read the
// window's title table and the messages collected in `dialogos.mostradas`. The temporary folder is
// shared by all tests, so each one uses a file name of its own.
class TstImportacaoPelaJanela : public QObject {
    Q_OBJECT

    QTemporaryDir planilhas_;

    // Returns the full path, or an empty string if the file could not be opened or not every byte
    // was accepted. The QFile is closed on leaving the function, so the content is flushed before
    // a caller hands the path on.
    QString gravar(const QString &nome, const QString &texto)
    {
        const QString caminho = planilhas_.filePath(nome);
        QFile f(caminho);
        const QByteArray bytes = texto.toUtf8();
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? caminho : QString();
    }

    // The import window of `s`, with `arquivo` read into its preview.
    static TfrmImportacao *abrir(JanelaLogada &s, const QString &arquivo)
    {
        s.janela->findChild<QAction *>(QStringLiteral("ImportarPlanilha1"))->trigger();
        TfrmImportacao *janela = s.janela->janelaDaImportacao();
        if (!janela)
            return nullptr;
        // The path has to be in place before Button1Click(), which is where the window asks for
        // the file.
        s.dialogos.arquivos = {arquivo};
        // The spy must exist before the click. wait() counts only signals that arrive while it
        // runs, so the reading has to finish through the event loop; a signal sent inside
        // Button1Click() itself would end in a timeout and a null return.
        QSignalSpy lida(janela, &TfrmImportacao::planilhaLida);
        janela->Button1Click();
        return lida.wait(30000) ? janela : nullptr;
    }

    // True means only that the import ended within two minutes, not that every request entered:
    // falhaNoMeioParaEDiz() and limiteDiario() also get true from imports that stop early. What
    // entered must be checked separately.
    static bool importar(TfrmImportacao *janela)
    {
        QSignalSpy fim(janela, &TfrmImportacao::importacaoTerminada);
        janela->Button3Click();
        return fim.wait(120000);
    }

private slots:
    // Qt Test runs this before the other slots, and a failure here skips them all, so no test
    // starts without the server or the folder for its sheets.
    void initTestCase()
    {
        QVERIFY(disponivel());
        QVERIFY(planilhas_.isValid());
    }

    // 50 valid titles of ten debtors and two rows with problems: the preview
    // says which, the valid requests enter with their request forms as PDF,
    // and the concluded file passes the intake checks.
    void cinquentaTitulosConcluidos()
    {
        JanelaLogada s;
        QVERIFY(s.abrir(configuracao()));
        // Ten debtors of five titles give rows 0 to 49 of the preview. The two faulty rows follow
        // as 50 (31/02 is no date) and 51 ("dez" is no number); they share a debtor and so form
        // request 11.
        const QString arquivo = gravar(QStringLiteral("titulos.csv"),
                                       Cabecalho + QStringLiteral("\r\n") + linhas(10, 5)
                                           + QStringLiteral("DEVEDOR RUIM;529.982.247-25;RUA 1;CENTRO;JI-PARANA;RO;"
                                                            "76900-000;DM;X1;31/02/2024;05/02/2024;10,00;10,00;N;M;A;COMUM\r\n"
                                                            "DEVEDOR RUIM;529.982.247-25;RUA 1;CENTRO;JI-PARANA;RO;"
                                                            "76900-000;DM;X2;05/01/2024;05/02/2024;dez;10,00;N;M;A;COMUM\r\n"));
        TfrmImportacao *janela = abrir(s, arquivo);
        QVERIFY(janela);
        QCOMPARE(janela->contagem(),
                 QStringLiteral("52 linha(s): 50 válida(s), em 10 requerimento(s); 2 com problemas."));
        const QStandardItemModel &previa = janela->previa();
        QCOMPARE(previa.rowCount(), 52);
        QCOMPARE(previa.item(0, 2)->text(), QStringLiteral("pronta"));
        QVERIFY(previa.item(50, 2)->text().contains(QStringLiteral("não é uma data no formato dd/mm/aaaa")));
        QVERIFY(previa.item(51, 2)->text().contains(QStringLiteral("não é um valor")));
        QVERIFY(previa.item(50, 0)->background() != previa.item(0, 0)->background());

        // Drops the messages shown so far, so that the checks below can only be met by what the
        // import itself says.
        s.dialogos.mostradas.clear();
        QVERIFY(importar(janela));
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 50);
        QVERIFY2(s.dialogos.mostradas.join(u'\n').contains(QStringLiteral("Entraram no arquivo 10 requerimento(s), com 50 "
                                                                          "título(s).")),
                 qPrintable(s.dialogos.mostradas.join(u'\n')));
        QVERIFY(s.dialogos.mostradas.join(u'\n').contains(QStringLiteral("Requerimento 11: tem linhas com problemas.")));
        const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        const QDir solicitacoes(s.pasta.filePath(QStringLiteral("Arquivos/0308/") + dia + QStringLiteral("/Solicitacoes")));
        QCOMPARE(solicitacoes.entryList({QStringLiteral("*.pdf"), QStringLiteral("*.PDF")}, QDir::Files).size() >= 10, true);
        janela->close();

        QVERIFY(s.concluir({true}));
        const QDir pastaDoDia(s.pasta.filePath(QStringLiteral("Arquivos/0308/") + dia));
        // The wide pattern keeps every candidate for the failure message; the expression then
        // narrows them to B, seven digits, a dot and three digits. value(0) gives an empty string
        // when nothing matches, which the next check catches.
        const QStringList arquivos = pastaDoDia.entryList({QStringLiteral("B*")}, QDir::Files);
        const QString remessa = arquivos.filter(QRegularExpression(QStringLiteral("^B\\d{7}\\.\\d{3}$"))).value(0);
        QVERIFY2(!remessa.isEmpty(), qPrintable(arquivos.join(u' ')));
        QFile feito(pastaDoDia.filePath(remessa));
        QVERIFY(feito.open(QIODevice::ReadOnly));
        const QByteArray bytes = feito.readAll();
        // The 52 is not the row count of the sheet. Only 50 titles entered, so the file holds
        // those and two further records, at 602 bytes each.
        QCOMPARE(bytes.size(), qsizetype(52 * 602));
        const QList<Remessa::Problema> problemas = Remessa::VerificarArquivoDeRemessa(remessa, bytes);
        // The list of problems may have entries; only what TemErros() counts as an error fails the
        // test.
        QVERIFY2(!Remessa::TemErros(problemas), qPrintable(Remessa::TextoDosProblemas(problemas)));
    }

    // "Cancelar" stops between requests: those that entered stay, whole.
    void cancelarEntreRequerimentos()
    {
        JanelaLogada s;
        QVERIFY(s.abrir(configuracao()));
        TfrmImportacao *janela = abrir(s, gravar(QStringLiteral("cancelar.csv"), Cabecalho + QStringLiteral("\r\n") + linhas(6, 3)));
        QVERIFY(janela);
        auto *progresso = janela->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        // Cancelling from the progress signal pins the moment: the click comes while the import is
        // running, as soon as the bar reaches 2. With three titles per request, that leaves 2
        // requests and 6 titles below.
        connect(progresso, &QProgressBar::valueChanged, janela, [janela](int valor) {
            if (valor == 2)
                janela->Button4Click();
        });
        // The window does not close while requests are being added.
        QSignalSpy fim(janela, &TfrmImportacao::importacaoTerminada);
        // Clicked directly instead of through importar(), because reject() has to be tried before
        // the event loop gets to finish the import.
        janela->Button3Click();
        janela->reject();
        QVERIFY(janela->isVisible());
        QVERIFY(fim.wait(60000));
        // The signal's first argument is the number of requests that entered.
        QCOMPARE(fim.first().at(0).toInt(), 2);
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 6);
        QVERIFY(s.dialogos.mostradas.join(u'\n').contains(QStringLiteral("interrompida pelo usuário")));
        QVERIFY(s.dialogos.mostradas.join(u'\n').contains(QStringLiteral("Requerimento 3: não chegou a ser adicionado.")));
        janela->close();
    }

    // A request whose form cannot be written stops the import there: the
    // requests before it stay whole (also in the titles journal), nothing
    // of it enters, and the user reads which one and why.
    void falhaNoMeioParaEDiz()
    {
        JanelaLogada s;
        QVERIFY(s.abrir(configuracao()));
        TfrmImportacao *janela = abrir(s, gravar(QStringLiteral("falha.csv"), Cabecalho + QStringLiteral("\r\n") + linhas(3, 3)));
        QVERIFY(janela);
        const QString dia = s.pasta.filePath(QStringLiteral("Arquivos/0308/")
                                             + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        const QString solicitacoes = dia + QStringLiteral("/Solicitacoes");
        // After the first request, a file takes the request forms' folder.
        auto *progresso = janela->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        // With a plain file under that name, the folder can neither be used nor created again, so
        // the form of request 2 has nowhere to go. The file is made only if the folder was removed
        // completely.
        connect(progresso, &QProgressBar::valueChanged, janela, [solicitacoes](int valor) {
            if (valor == 1 && QDir(solicitacoes).removeRecursively()) {
                QFile ocupante(solicitacoes);
                if (ocupante.open(QIODevice::WriteOnly))
                    ocupante.close();
            }
        });
        s.dialogos.mostradas.clear();
        QVERIFY(importar(janela));
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 3);
        const QString dito = s.dialogos.mostradas.join(u'\n');
        QVERIFY2(dito.contains(QStringLiteral("Entraram no arquivo 1 requerimento(s), com 3 título(s).")), qPrintable(dito));
        QVERIFY2(dito.contains(QStringLiteral("O requerimento 2 não entrou: ")), qPrintable(dito));
        QVERIFY(dito.contains(QStringLiteral("Requerimento 3: não chegou a ser adicionado.")));
        // The journal may be written after the import has ended, so the check is repeated for up
        // to five seconds. It passes once the day's folder holds exactly one journal whose records
        // equal those of the table in memory; records of the failed request in either one alone
        // would break the match.
        QTRY_VERIFY([&] {
            const QStringList diarios = QDir(dia).entryList({QStringLiteral("Titulos-nao-concluidos-*.json")}, QDir::Files);
            if (diarios.size() != 1)
                return false;
            Remessa::TabelaRegistros noDiario(Remessa::LayoutTransacao());
            Remessa::CarregarTitulos(QDir(dia).filePath(diarios[0]), noDiario);
            return noDiario.registros() == s.janela->tabelasDoArquivo().titulos.registros();
        }());
        janela->close();
    }

    // An account with a daily limit of 5 titles: the first request (5
    // titles) enters, then the import stops and says why.
    void limiteDiario()
    {
        JanelaLogada s;
        // Two requests of five titles against a limit of 5: the first reaches the limit exactly
        // and is still accepted, the second would make 10.
        QVERIFY(s.abrir(configuracao(), {{QStringLiteral("maxtit"), QStringLiteral("5")}}));
        TfrmImportacao *janela = abrir(s, gravar(QStringLiteral("limite.csv"), Cabecalho + QStringLiteral("\r\n") + linhas(2, 5)));
        QVERIFY(janela);
        QVERIFY(importar(janela));
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 5);
        QVERIFY(s.dialogos.mostradas.join(u'\n').contains(QStringLiteral("O limite de títulos diários é de 5")));
        janela->close();
    }

    // "Salvar modelo" writes the template where the user chooses; read back
    // by the import itself, its example row is a valid title.
    void modeloSalvo()
    {
        // abrir() is not used here because the template must be saved first, from the same window
        // that then reads it.
        JanelaLogada s;
        QVERIFY(s.abrir(configuracao()));
        s.janela->findChild<QAction *>(QStringLiteral("ImportarPlanilha1"))->trigger();
        TfrmImportacao *janela = s.janela->janelaDaImportacao();
        QVERIFY(janela);
        const QString modelo = planilhas_.filePath(QStringLiteral("modelo.csv"));
        s.dialogos.arquivos = {modelo};
        janela->Button2Click();
        QVERIFY(QFile::exists(modelo));
        s.dialogos.arquivos = {modelo};
        QSignalSpy lida(janela, &TfrmImportacao::planilhaLida);
        janela->Button1Click();
        QVERIFY(lida.wait(30000));
        // The template has three lines, but its header and comment row are not counted, which
        // leaves the example as the one row.
        QCOMPARE(janela->contagem(), QStringLiteral("1 linha(s): 1 válida(s), em 1 requerimento(s); 0 com problemas."));
        janela->close();
    }

    // An .xlsx written by a spreadsheet library: numbers, dates and values as
    // spreadsheets store them.
    void planilhaXlsx()
    {
        JanelaLogada s;
        QVERIFY(s.abrir(configuracao()));
        const QString arquivo = planilhas_.filePath(QStringLiteral("titulos.xlsx"));
        // After "-c", the script sees the output path as argv[1] and the header as argv[2]. The
        // cells mix types on purpose: the CEP is a number, the dates are real date cells, and the
        // same amount appears once as the number 1234.5 and once as the text "1.234,50". The test
        // needs python3 at this path with openpyxl installed.
        const ProcessoExecutado e = Executar(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, datetime
from openpyxl import Workbook
w = Workbook(); s = w.active
s.append(sys.argv[2].split(";"))
for n in range(3):
    s.append(["MARIA DAS DORES", "52998224725", "RUA A, 1", "CENTRO", "JI-PARANA", "RO", 76900000, "DM", "X%d" % n,
              datetime.date(2024, 1, 5), datetime.date(2024, 2, 5), 1234.5, "1.234,50", "N", "M", "A", "Comum"])
w.save(sys.argv[1])
)"), arquivo, Cabecalho});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        TfrmImportacao *janela = abrir(s, arquivo);
        QVERIFY(janela);
        QCOMPARE(janela->contagem(), QStringLiteral("3 linha(s): 3 válida(s), em 1 requerimento(s); 0 com problemas."));
        QVERIFY(importar(janela));
        const Remessa::TabelaRegistros &titulos = s.janela->tabelasDoArquivo().titulos;
        QCOMPARE(titulos.quantidade(), 3);
        // Amounts are held in cents, so 1234,50 becomes 123450. The due date is day, month and
        // year read as one number, so 05022024 loses its leading zero.
        QCOMPARE(titulos.registros().first().numero(Remessa::Transacao::SDOTIT), std::optional<qint64>(123450));
        QCOMPARE(titulos.registros().first().numero(Remessa::Transacao::DTVCTO), std::optional<qint64>(5022024));
        janela->close();
    }
};

// Unlike the QTEST_APPLESS_MAIN of the import's core tests, this creates an application object,
// which the windows and the waits on signals need.
QTEST_MAIN(TstImportacaoPelaJanela)
#include "tst_importacao_pela_janela.moc"
