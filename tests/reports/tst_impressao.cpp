/*
 * Tests printing and the preview window with a small three-page landscape document. Output goes to
 * PDF files, which pdfinfo and pdftotext then read back, so no real printer is needed.
 */
#include "dialogos_roteirizados.h"
#include "reports/gui/impressao.h"
#include "reports/gui/janela_de_visualizacao.h"
#include "processo.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Relatorio;

namespace {

// The numbered texts let a test check the order of the pages as well as their count.
Documento tresPaginas()
{
    Documento d{QStringLiteral("Teste de impressão"), true, {}};
    for (int i = 1; i <= 3; ++i)
        d.novaPagina().itens.append(Texto{QRectF(10, 10, 120, 8), QStringLiteral("PÁGINA IMPRESSA %1").arg(i)});
    return d;
}

} // namespace

class TstImpressao : public QObject {
    Q_OBJECT

private slots:
    // Printing is checked by printing to a PDF file.
    void impressaoEmArquivo()
    {
        QTemporaryDir pasta;
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.filePath(QStringLiteral("impresso.pdf")));
        Imprimir(tresPaginas(), impressora);
        const QString info = SaidaDe(QStringLiteral("pdfinfo"), {pasta.filePath(QStringLiteral("impresso.pdf"))});
        // pdfinfo pads its values with a varying number of spaces, hence the pattern; the line
        // break after the 3 keeps 30 or more pages from matching.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("842 x 595")), qPrintable(info)); // landscape
        const QString texto = SaidaDe(QStringLiteral("pdftotext"), {pasta.filePath(QStringLiteral("impresso.pdf")), QStringLiteral("-")});
        QVERIFY(texto.indexOf(QStringLiteral("PÁGINA IMPRESSA 1")) < texto.indexOf(QStringLiteral("PÁGINA IMPRESSA 3")));
    }

    void semImpressoraPadrao()
    {
        // With a default printer present, the call below could send the pages to it, so the test
        // is skipped.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        QVERIFY(!ImprimirNaImpressoraPadrao(tresPaginas()));
        QVERIFY(MensagemSemImpressora().contains(QStringLiteral("PDF")));
    }

    void visualizacao()
    {
        QTemporaryDir pasta;
        // Declared before the window so that it outlives it.
        DialogosRoteirizados dialogos;
        const Documento d = tresPaginas();
        JanelaDeVisualizacao janela(d, dialogos);
        janela.show();
        // The preview may fill its pages after show(), so the comparison is repeated while events
        // are processed.
        QTRY_COMPARE(janela.paginas(), 3);
        // Actions are found by object name, so renaming one in the window breaks this check.
        for (const char *acao : {"ProximaPagina", "UltimaPagina", "Aumentar", "PaginaInteira", "SalvarPdf", "Imprimir"})
            QVERIFY2(janela.findChild<QAction *>(QString::fromLatin1(acao)), acao);
        janela.salvarPdf(pasta.filePath(QStringLiteral("da-previa.pdf")));
        QVERIFY(SaidaDe(QStringLiteral("pdfinfo"), {pasta.filePath(QStringLiteral("da-previa.pdf"))})
                    .contains(QRegularExpression(QStringLiteral("Author:\\s+Quirelmo"))));
    }
};

QTEST_MAIN(TstImpressao)
#include "tst_impressao.moc"
