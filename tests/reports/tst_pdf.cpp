/*
 * Writes small documents with GerarPdfDoRelatorio into temporary folders and reads them back with
 * command-line PDF tools, so the checks rest on what a separate reader finds in the file. A test
 * builds a Documento, appends items to its pages in millimetres, writes it, then passes the file
 * to pdfinfo, pdftotext, pdffonts or pdftoppm through SaidaDe. A slot ending in _data fills the
 * table for the slot of the same name, which Qt Test runs once per row. The last tests cover a
 * folder that does not exist and the file names built from a date, a time and free text.
 */
#include "base/erro.h"
#include "reports/core/nomes_dos_pdfs.h"
#include "reports/core/saida_pdf.h"
#include "processo.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <ctime>
#include <tuple>

namespace {

// Looks through pdfinfo's "Key: value" lines and returns the first match without its padding, so
// "Pages:   2" gives "2" for the key "Pages". Extra options go before the file name.
QString info(const QString &arquivo, const QString &chave, const QStringList &opcoes = {})
{
    for (const QString &linha : SaidaDe(QStringLiteral("pdfinfo"), opcoes + QStringList{arquivo}).split(u'\n')) {
        // The colon belongs to the match, so a key that is merely the start of a longer label is
        // not taken for it.
        if (linha.startsWith(chave + u':'))
            return linha.mid(chave.size() + 1).trimmed();
    }
    // A key that is not there gives a null string, which then fails the caller's comparison or
    // date parsing instead of stopping here.
    return {};
}

} // namespace

using namespace Relatorio;

// Every test makes its own QTemporaryDir, so no file passes from one to another. The TZ variable
// is the one piece of process-wide state touched, and the test that changes it puts it back.
class TstPdf : public QObject {
    Q_OBJECT

private slots:
    void paginasTamanhoEInformacoes_data()
    {
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<QString>("tamanho");
        // A4 is 210 x 297 mm. At 72 points to 25.4 mm that is 595.276 x 841.89 points, and
        // landscape swaps the two.
        QTest::newRow("retrato") << false << "595.276 x 841.89 pts (A4)";
        QTest::newRow("paisagem") << true << "841.89 x 595.276 pts (A4)";
    }

    void paginasTamanhoEInformacoes()
    {
        QFETCH(bool, paisagem);
        QFETCH(QString, tamanho);
        QTemporaryDir pasta;
        Documento d{QStringLiteral("Teste"), paisagem, {}};
        d.novaPagina().itens.append(Texto{QRectF(10, 10, 100, 8), QStringLiteral("PRIMEIRA PÁGINA")});
        d.novaPagina().itens.append(Texto{QRectF(10, 10, 100, 8), QStringLiteral("SEGUNDA PÁGINA")});
        const QString arquivo = pasta.filePath(QStringLiteral("t.pdf"));
        // The moment is passed in, so the year looked for below is fixed. Only the year is
        // compared, which keeps the check independent of how pdfinfo lays out a date.
        GerarPdfDoRelatorio(d, arquivo, QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30)));
        QCOMPARE(info(arquivo, QStringLiteral("Pages")), QStringLiteral("2"));
        QCOMPARE(info(arquivo, QStringLiteral("Page size")), tamanho);
        QCOMPARE(info(arquivo, QStringLiteral("Author")), QStringLiteral("Quirelmo"));
        QCOMPARE(info(arquivo, QStringLiteral("Creator")), QStringLiteral("Quirelmo"));
        QVERIFY(info(arquivo, QStringLiteral("CreationDate")).contains(QStringLiteral("2024")));
        const QString texto = SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        // This must come before the order check: a missing first text has index -1, which would
        // count as coming before the second. A missing second text needs no check of its own, as
        // no index from 0 up is less than -1.
        QVERIFY(texto.indexOf(QStringLiteral("PRIMEIRA PÁGINA")) >= 0);
        QVERIFY(texto.indexOf(QStringLiteral("PRIMEIRA PÁGINA")) < texto.indexOf(QStringLiteral("SEGUNDA PÁGINA")));
    }

    // The creation date read back is the moment of writing with the clock's
    // offset from UTC, from the general writer (a page with rich text, as the
    // request and the declarations) and from the text-only one (the listing).
    void dataDeCriacaoComOFusoDoRelogio_data()
    {
        QTest::addColumn<bool>("soTexto");
        QTest::addColumn<QByteArray>("fuso");
        for (const bool soTexto : {false, true}) {
            const char *caminho = soTexto ? "listagem" : "requerimento";
            // In a POSIX rule the number is what must be added to local time to reach UTC, so its
            // sign is the reverse of the usual one: <-03>3 is three hours behind UTC and
            // <+0530>-5:30 is five and a half hours ahead. The angle brackets let the zone's name
            // hold digits and signs.
            QTest::addRow("%s, Brasil", caminho) << soTexto << QByteArray("<-03>3");
            QTest::addRow("%s, UTC", caminho) << soTexto << QByteArray("UTC0");
            QTest::addRow("%s, leste e meia hora", caminho) << soTexto << QByteArray("<+0530>-5:30");
        }
    }

    void dataDeCriacaoComOFusoDoRelogio()
    {
        QFETCH(bool, soTexto);
        QFETCH(QByteArray, fuso);
        // The zone is a POSIX rule, so no time zone database is needed.
        const QByteArray anterior = qgetenv("TZ");
        // qgetenv gives an empty array both for an unset variable and for an empty one, so the
        // difference is kept apart for the restoring.
        const bool havia = qEnvironmentVariableIsSet("TZ");
        // A failing check returns from the slot at once. The guard still runs then, so the tests
        // that follow do not inherit this zone.
        const auto restaurar = qScopeGuard([&] {
            if (havia)
                qputenv("TZ", anterior);
            else
                qunsetenv("TZ");
            tzset();
        });
        qputenv("TZ", fuso);
        // Makes the C library read TZ again. It has to happen before the file is written and
        // before the clock is read, so that both use the row's zone.
        tzset();

        QTemporaryDir pasta;
        Documento d{QStringLiteral("Data"), false, {}};
        Pagina &p = d.novaPagina();
        p.itens.append(Texto{QRectF(10, 10, 100, 8), QStringLiteral("REQUERIMENTO")});
        // This one item decides which writer is tested: with it the page is no longer text only.
        if (!soTexto)
            p.itens.append(TextoRico{QRectF(10, 30, 150, 40), QStringLiteral("<p align=\"justify\">Declaração.</p>")});
        const QString arquivo = pasta.filePath(QStringLiteral("d.pdf"));
        GerarPdfDoRelatorio(d, arquivo);
        const QDateTime agora = QDateTime::currentDateTime();

        // The ISO form has a fixed order and carries the offset from UTC, so Qt can parse it back
        // whatever the locale.
        const QString texto = info(arquivo, QStringLiteral("CreationDate"), {QStringLiteral("-isodates")});
        const QDateTime lida = QDateTime::fromString(texto, Qt::ISODate);
        QVERIFY2(lida.isValid(), qPrintable(texto));
        // Compares instants, with two minutes of room for the writing. Local time stored with a
        // wrong offset fails here: three hours off is 10800 seconds.
        QVERIFY2(qAbs(lida.secsTo(agora)) < 120, qPrintable(texto + u' ' + agora.toString(Qt::ISODate)));
        // The same instant written in UTC would pass the check above, so the offset is compared
        // too: -10800 seconds for the first zone, 19800 for the one in the east.
        QCOMPARE(lida.offsetFromUtc(), agora.offsetFromUtc());
    }

    // The text-only writer sets colour and font only when they change: each
    // text still shows in its own colour, after a white box and across fonts.
    void textoSoNaCorDeCadaCaixa_data()
    {
        QTest::addColumn<QRectF>("caixa");
        QTest::addColumn<QColor>("tinta");
        QTest::addColumn<QColor>("fundo");
        // The rectangles repeat the boxes of the page built in the test and must change together
        // with them. Each row writes the whole page again and looks at one box.
        QTest::newRow("preto depois da caixa branca") << QRectF(10, 20, 90, 10) << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("vermelho em outra fonte") << QRectF(10, 35, 90, 10) << QColor(Qt::red) << QColor(Qt::white);
        QTest::newRow("preto de novo") << QRectF(10, 50, 90, 10) << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("azul no amarelo") << QRectF(10, 65, 90, 10) << QColor(Qt::blue) << QColor(Qt::yellow);
        QTest::newRow("sublinhado preto") << QRectF(10, 80, 90, 10) << QColor(Qt::black) << QColor(Qt::white);
    }

    void textoSoNaCorDeCadaCaixa()
    {
        QFETCH(QRectF, caixa);
        QFETCH(QColor, tinta);
        QFETCH(QColor, fundo);
        QTemporaryDir pasta;
        Documento d{QStringLiteral("Cores"), false, {}};
        Pagina &p = d.novaPagina();
        const QString times = QStringLiteral("Times New Roman"), arial = QStringLiteral("Arial");
        // Comes first so that a white fill precedes the first black text. PDF paints fills and
        // ordinary text with the same current colour, so black has to be set again after it.
        p.itens.append(Texto{.caixa = QRectF(10, 10, 90, 8), .texto = QStringLiteral("       "), .fundo = Qt::white});
        p.itens.append(Texto{.caixa = QRectF(10, 20, 90, 10), .texto = QStringLiteral("PRETO"), .familia = times});
        // Changes family, size, weight and colour at once. The next text goes back to the earlier
        // values, which a writer that lost track of its state would miss.
        p.itens.append(Texto{.caixa = QRectF(10, 35, 90, 10), .texto = QStringLiteral("VERMELHO"), .familia = arial,
                             .pontos = 15, .negrito = true, .cor = Qt::red});
        p.itens.append(Texto{.caixa = QRectF(10, 50, 90, 10), .texto = QStringLiteral("PRETO"), .familia = times});
        p.itens.append(Texto{.caixa = QRectF(10, 65, 90, 10), .texto = QStringLiteral("AZUL"), .familia = times,
                             .cor = Qt::blue, .fundo = Qt::yellow});
        // Runs through the gap between the boxes, which end at 75 and start again at 80, so its
        // pixels fall in neither measured area.
        p.itens.append(Traco{QLineF(10, 77, 100, 77)});
        p.itens.append(Texto{.caixa = QRectF(10, 80, 90, 10), .texto = QStringLiteral("SUBLINHADO"), .familia = times,
                             .sublinhado = true});
        const QString arquivo = pasta.filePath(QStringLiteral("cores.pdf"));
        GerarPdfDoRelatorio(d, arquivo);
        const QString fontes = SaidaDe(QStringLiteral("pdffonts"), {arquivo});
        // Arial and Times New Roman must appear under the names of the standard PDF fonts, the
        // bold one as a font of its own.
        QVERIFY2(fontes.contains(QStringLiteral("Helvetica-Bold")) && fontes.contains(QStringLiteral("Times-Roman")),
                 qPrintable(fontes));

        constexpr int Dpi = 150;
        // With -singlefile the tool adds no page number to the name, so the picture is exactly
        // cores.png. At 150 dpi a millimetre is about 5.9 pixels, so a box 10 mm high covers about
        // 59 rows.
        SaidaDe(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), arquivo, pasta.filePath(QStringLiteral("cores"))});
        const QImage imagem(pasta.filePath(QStringLiteral("cores.png")));
        QVERIFY(!imagem.isNull());
        // The pixel of the box farthest from its background is the ink at the heart of a stroke.
        const QRect px = QTransform::fromScale(Dpi / 25.4, Dpi / 25.4).mapRect(caixa).toRect();
        // Sum of the differences in the three channels, from 0 for equal colours to 765 between
        // black and white.
        const auto distancia = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // Starting from the background means that a box with no visible text ends with the
        // background itself, which is far from the expected ink and fails.
        QColor maisForte = fundo;
        // QRect's bottom() and right() are the last row and column inside it, hence the <=.
        for (int y = px.top(); y <= px.bottom(); ++y) {
            for (int x = px.left(); x <= px.right(); ++x) {
                const QColor c = imagem.pixelColor(x, y);
                if (distancia(c, fundo) > distancia(maisForte, fundo))
                    maisForte = c;
            }
        }
        // The margin allows for smoothed edges in thin strokes, yet still tells the inks apart:
        // red and black differ by 255.
        QVERIFY2(distancia(maisForte, tinta) < 90, qPrintable(maisForte.name()));
    }

    // Font and size are written only when they change: a text in another
    // font of the same size, or in another size, is set in its own.
    void textoSoNaFonteDeCadaCaixa()
    {
        QTemporaryDir pasta;
        Documento d{QStringLiteral("Fontes"), false, {}};
        Pagina &p = d.novaPagina();
        const QString times = QStringLiteral("Times New Roman"), arial = QStringLiteral("Arial");
        // The first step changes family and weight at the same size, the second goes back, and the
        // third changes the size alone.
        const QList<std::tuple<QString, qreal, bool>> fontes = {
            {times, 10, false}, {arial, 10, true}, {times, 10, false}, {times, 15, false}};
        for (qsizetype i = 0; i < fontes.size(); ++i) {
            const auto &[familia, pontos, negrito] = fontes[i];
            // The digit at the end makes every word different while its width stays the same
            // within a font. The boxes are wide enough for nothing to be cut.
            p.itens.append(Texto{.caixa = QRectF(10, 10 + 12 * i, 150, 10), .texto = QStringLiteral("mmmmmmmmmm%1").arg(i),
                                 .familia = familia, .pontos = pontos, .negrito = negrito});
        }
        const QString arquivo = pasta.filePath(QStringLiteral("fontes.pdf"));
        GerarPdfDoRelatorio(d, arquivo);
        const QString caixas = SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
        // Captures the left and right edges of the test's own words; their difference is the width
        // as set.
        static const QRegularExpression palavra(
            QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">mmmmmmmmmm\\d<"));
        QList<double> larguras;
        for (auto m = palavra.globalMatch(caixas); m.hasNext();) {
            const auto achado = m.next();
            larguras.append(achado.captured(2).toDouble() - achado.captured(1).toDouble());
        }
        // Has to come before the indexing below: on a mismatch it returns, so no missing element
        // is read. Ten m's and a digit at 10 points should measure about 82.8 points in Times and
        // 94.5 in Helvetica Bold, a ratio of 1.14.
        QCOMPARE(larguras.size(), fontes.size());
        // m is 0.778 em in Times, 0.889 in Helvetica Bold.
        QVERIFY2(larguras[1] > larguras[0] * 1.1, qPrintable(caixas));
        // Equal to a tenth of a point, so the return to Times brought back both font and size.
        QCOMPARE(qRound(larguras[2] * 10), qRound(larguras[0] * 10));
        // 15 points against 10 in the same font must give 1.5 times the width.
        QVERIFY2(qAbs(larguras[3] / larguras[0] - 1.5) < 0.01, qPrintable(caixas));
    }

    // The text-only writer places a text by its width in the standard font it
    // names, the width a PDF reader sets it with, on any machine: a text set
    // to the right ends at its box's edge, a centred one sits on its middle.
    void textoAlinhadoPelasLargurasDaFontePadrao_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<bool>("negrito");
        QTest::addColumn<int>("alinhamento");
        QTest::addColumn<QString>("texto");
        // The texts have no spaces, so pdftotext reports each as a single word whose edges are
        // those of the whole text. Accents and signs outside Latin-1, such as € and ™, bring in
        // widths that plain letters would not test.
        QTest::newRow("Helvetica à direita") << "Arial" << false << int(Qt::AlignRight)
                                             << QStringLiteral("VALOR:R$1.234.567,89–€10,00");
        QTest::newRow("Helvetica negrito à direita") << "Arial" << true << int(Qt::AlignRight)
                                                     << QStringLiteral("“TÍTULO”Nº77/2024—ÇÃO;ÕÉÍ…");
        QTest::newRow("Times centrado") << "Times New Roman" << false << int(Qt::AlignHCenter)
                                        << QStringLiteral("Relatório‰•çãõ“DEVEDOR”mmmWWW");
        QTest::newRow("Times negrito à direita") << "Times New Roman" << true << int(Qt::AlignRight)
                                                 << QStringLiteral("AÇÃO:DEVEDOR;NOSSO-NÚMERO™ŒœŠš");
    }

    void textoAlinhadoPelasLargurasDaFontePadrao()
    {
        QFETCH(QString, familia);
        QFETCH(bool, negrito);
        QFETCH(int, alinhamento);
        QFETCH(QString, texto);
        QTemporaryDir pasta;
        Documento d{QStringLiteral("Larguras"), false, {}};
        const QRectF caixa(20, 20, 170, 10);
        d.novaPagina().itens.append(Texto{.caixa = caixa, .texto = texto, .familia = familia, .pontos = 12,
                                          .negrito = negrito, .alinhamento = Qt::Alignment(alinhamento)});
        const QString arquivo = pasta.filePath(QStringLiteral("larguras.pdf"));
        GerarPdfDoRelatorio(d, arquivo);
        const QString caixas = SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
        static const QRegularExpression palavra(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">"));
        const QRegularExpressionMatch achado = palavra.match(caixas);
        // Exactly one word must be found. Had the text been split, the edges read would belong to
        // a part of it.
        QVERIFY2(achado.hasMatch() && !palavra.match(caixas, achado.capturedEnd()).hasMatch(), qPrintable(caixas));
        const double inicio = achado.captured(1).toDouble(), fim = achado.captured(2).toDouble();
        constexpr double PontosPorMm = 72 / 25.4;
        // Set to the right, the end must not depend on the width; centred, a width wrong by some
        // amount moves the middle by half of it.
        const double lido = alinhamento == Qt::AlignRight ? fim : (inicio + fim) / 2;
        // The box runs from 20 to 190 mm, so its right edge is at 538.583 points and its middle,
        // 105 mm, at 297.638.
        const double esperado = (alinhamento == Qt::AlignRight ? caixa.right() : caixa.center().x()) * PontosPorMm;
        // Positions are written in hundredths of a point.
        QVERIFY2(qAbs(lido - esperado) < 0.015, qPrintable(QStringLiteral("%1 em vez de %2").arg(lido).arg(esperado)));
    }

    // Text longer than its box stops at the box's edge, in the picture and in the text.
    void textoCortadoNaCaixa()
    {
        QTemporaryDir pasta;
        Documento d{QStringLiteral("Corte"), false, {}};
        auto &p = d.novaPagina();
        p.itens.append(Texto{QRectF(10, 10, 30, 6), QStringLiteral("NOME MUITO COMPRIDO QUE NAO CABE")});
        // Starts at 41 mm, one past the edge of the first box, and must come out whole beside the
        // text that was cut.
        p.itens.append(Texto{QRectF(41, 10, 40, 6), QStringLiteral("VIZINHO")});
        const QString arquivo = pasta.filePath(QStringLiteral("c.pdf"));
        GerarPdfDoRelatorio(d, arquivo);
        const QString texto = SaidaDe(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
        QVERIFY2(texto.contains(QStringLiteral("NOME MUITO")), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("NAO CABE")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("VIZINHO")));
    }

    void pastaQueNaoExiste()
    {
        QTemporaryDir pasta;
        Documento d{QStringLiteral("X"), false, {}};
        d.novaPagina();
        // The folder "falta" is not there, and the writer must throw Erro instead of creating it.
        QVERIFY_THROWS_EXCEPTION(Erro, GerarPdfDoRelatorio(d, pasta.filePath(QStringLiteral("falta/x.pdf"))));
        // Hidden entries count as well, so neither a partial file nor a leftover temporary one may
        // remain.
        QVERIFY(QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    void nomesValidos_data()
    {
        QTest::addColumn<QString>("devedor");
        QTest::addColumn<QString>("nome");
        // Day, month, year and then the time run together; spaces are dropped and É becomes E.
        QTest::newRow("comum") << "JOSÉ DA SILVA" << "Solicita05032024101530_JOSEDASILVA.PDF";
        QTest::newRow("sinais recusados") << "A/B:C*D?E\"F<G>H|I\\J" << "Solicita05032024101530_ABCDEFGHIJ.PDF";
        // With nothing left of the name, the underscore and the extension still stand.
        QTest::newRow("nada sobra") << "/:*?\"" << "Solicita05032024101530_.PDF";
        // The emoji takes two UTF-16 units, and both must go. \U reads exactly eight digits, so
        // the Z after it is a letter of the name.
        QTest::newRow("controles e emoji") << QStringLiteral("X\tY\U0001F600Z") << "Solicita05032024101530_XYZ.PDF";
    }

    void nomesValidos()
    {
        QFETCH(QString, devedor);
        QFETCH(QString, nome);
        // The milliseconds show which names carry them: the request's stops at the seconds, while
        // the other two end the time in 123.
        const QDateTime agora(QDate(2024, 3, 5), QTime(10, 15, 30, 123));
        QCOMPARE(NomeDaSolicitacao(QDate(2024, 3, 5), agora, devedor), nome);
        // The name really makes a file.
        QTemporaryDir pasta;
        Documento d{QStringLiteral("N"), false, {}};
        d.novaPagina();
        GerarPdfDoRelatorio(d, pasta.filePath(nome));
        QVERIFY(QFile::exists(pasta.filePath(nome)));
        // Slash, space and hyphen are removed inside each part, so the underscores left are the
        // separators.
        QCOMPARE(NomeDaDeclaracao(QDate(2024, 3, 5), agora, QStringLiteral("NF 1/2"), QStringLiteral("NN-3")),
                 QStringLiteral("Declaracao05032024101530123_NF12_NN3.PDF"));
        // An empty last part keeps its separator, giving "_7_".
        QCOMPARE(NomeDoExplicativo(QDate(2024, 3, 5), agora, QStringLiteral("7"), QString()),
                 QStringLiteral("Explicativo05032024101530123_7_.PDF"));
    }
};

QTEST_MAIN(TstPdf)
#include "tst_pdf.moc"
