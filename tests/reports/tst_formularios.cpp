/*
 * Tests the request forms by building requests in memory, laying them out as a page document and
 * checking either that document or the PDF written from it. The geometry checks read the form's
 * SVG drawing directly and map its coordinates to millimetres on the sheet, while the content
 * checks pass the PDF through pdftotext and search the result. Both rely on the item order of a
 * page: the drawing first, then one text per data box in the order of CaixasDoFormulario, then the
 * form's own printed texts. Files go to a temporary directory that lives as long as the test
 * function that made it.
 */
#include "reports/core/formularios_de_requerimento.h"
#include "reports/core/textos_do_desenho.h"
#include "reports/core/saida_pdf.h"
#include "processo.h"

#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Relatorio;

// The macro has to stand at global scope, outside any namespace, which is why the type name is
// qualified in spite of the using directive above.
Q_DECLARE_METATYPE(Relatorio::LayoutDoRequerimento)

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so this is about 2.835 points per millimetre.
// Dividing a PDF coordinate by it gives millimetres: 595.276 points become 210 mm, the width of
// A4.
constexpr qreal PontosPorMm = 72 / 25.4;

// A word as pdftotext reports it, measured from the top left corner of its page. The page number
// is not kept, so words of different pages could not be told apart.
struct Palavra {
    QString texto;
    QRectF caixa; // millimetres
};

// The lone "-" that both callers pass as the last argument makes pdftotext write to standard
// output instead of a file, which is what is captured here.
QString executar(const QStringList &argumentos)
{
    return SaidaDe(QStringLiteral("pdftotext"), argumentos);
}

// Writes the form and returns the path only. The directory belongs to the caller and must stay
// alive until the file has been read, because QTemporaryDir deletes its contents when destroyed.
QString pdfDoRequerimento(const QTemporaryDir &pasta, LayoutDoRequerimento layout, const Requerimento &r)
{
    const QString arquivo = pasta.filePath(QStringLiteral("requerimento%1.pdf").arg(int(layout)));
    GerarPdfDoRelatorio(DocumentoDoRequerimento(layout, r), arquivo);
    return arquivo;
}

// The -layout option keeps text that shares a line on the page on one line of output, so a phrase
// of several words can be searched for as one string.
QString textoDoPdf(const QString &arquivo)
{
    return executar({QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
}

// With -bbox, pdftotext emits XHTML in which a word element carries its corner coordinates in
// points. Those elements sit several levels deep, so the loop walks the whole tree rather than one
// level. If the output cannot be parsed, the list holds just the words read up to that point.
QList<Palavra> palavrasDoPdf(const QString &arquivo)
{
    QXmlStreamReader xml(executar({QStringLiteral("-bbox"), arquivo, QStringLiteral("-")}));
    QList<Palavra> palavras;
    // readNextStartElement also returns false at the end of an enclosing element, such as a page,
    // and not just at the end of the input. Without the atEnd test the loop would stop after the
    // first page closes.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("word")) {
            // The attributes are taken before readElementText, which moves the reader on to the
            // closing tag, where they are no longer available.
            const auto a = xml.attributes();
            const QPointF de(a.value("xMin").toDouble(), a.value("yMin").toDouble());
            const QPointF ate(a.value("xMax").toDouble(), a.value("yMax").toDouble());
            palavras.append({xml.readElementText(), QRectF(de / PontosPorMm, ate / PontosPorMm)});
        } else if (!xml.isStartElement()) {
            xml.readNext();
        }
    }
    return palavras;
}

// Lengths of the hyphen runs that strike out empty boxes, sorted so that the order in which
// pdftotext emits the boxes does not matter. Runs shorter than ten are ignored, so a hyphen inside
// ordinary text is not counted: runs of 25, 3 and 15 give {15, 25}.
QList<int> corridasDeTracos(const QString &texto)
{
    QList<int> corridas;
    for (const auto &m : QRegularExpression(QStringLiteral("-{10,}")).globalMatch(texto))
        corridas.append(int(m.capturedLength()));
    std::sort(corridas.begin(), corridas.end());
    return corridas;
}

// A request whose every field holds a value of its own: a short token for a
// text, a distinct date or amount for the others; both protest-type marks "X".
Requerimento todosOsCampos()
{
    Requerimento r;
    const auto &campos = CamposDoRequerimento();
    for (int i = 0; i < campos.size(); ++i) {
        const Campo campo = campos[i].campo;
        switch (campos[i].tipo) {
        case TipoCampo::Texto:
            // The letter advances every ten fields and the digit is the remainder, so field 0 gets
            // "A0" and field 37 gets "D7". A token has no spaces and therefore comes back from
            // pdftotext as a single word.
            r.setTexto(campo, QStringLiteral("%1%2").arg(QChar(u'A' + i / 10)).arg(i % 10));
            break;
        case TipoCampo::Data: r.setData(campo, QDate(2020, 1, 1).addDays(i)); break;
        // A step of 101 cents changes both the reais and the centavos from one field to the next:
        // index 3 gives 100303 cents, printed as R$ 1.003,03.
        case TipoCampo::Dinheiro: r.setCentavos(campo, 100000 + i * 101); break;
        // Integer fields stay unset here.
        case TipoCampo::Inteiro: break;
        }
    }
    // Set after the loop so that the marks replace the tokens it may have given these two fields.
    r.setTexto(Campo::comun, QStringLiteral("X"));
    r.setTexto(Campo::falimentar, QStringLiteral("X"));
    return r;
}

// A plain request with `titulos` title lines filled in.
Requerimento requerimento(int titulos)
{
    Requerimento r;
    r.setTexto(Campo::Apresentante, QStringLiteral("COMERCIAL APRESENTANTE LTDA"));
    r.setTexto(Campo::Credoratual, QStringLiteral("CREDORA SOCIEDADE ANONIMA"));
    r.setTexto(Campo::devedor1, QStringLiteral("JOSE DEVEDOR DE SOUZA"));
    r.setTexto(Campo::cidadedev1, QStringLiteral("PORTO VELHO"));
    r.setTexto(Campo::banco, QStringLiteral("BANCO DO BRASIL"));
    r.setTexto(Campo::comun, QStringLiteral("X"));
    for (int n = 1; n <= titulos; ++n) {
        r.setTexto(CampoDaLinha(CampoLinha::Especie, n), QStringLiteral("DMI"));
        r.setTexto(CampoDaLinha(CampoLinha::Numero, n), QStringLiteral("NUM%1").arg(n));
        r.setData(CampoDaLinha(CampoLinha::DataEmissao, n), QDate(2024, 1, n));
        r.setData(CampoDaLinha(CampoLinha::Vencimento, n), QDate(2024, 2, n));
        r.setCentavos(CampoDaLinha(CampoLinha::ValorOriginal, n), 100000 + n);
        r.setCentavos(CampoDaLinha(CampoLinha::Valor, n), 200000 + n);
        r.setCentavos(CampoDaLinha(CampoLinha::Juros, n), 99900 + n);
    }
    return r;
}

// The rectangles of the drawing that carry an id, as the file states them.
QHash<QString, QRectF> retangulosDoDesenho(const QByteArray &svg)
{
    // Coordinates are in the drawing's own user units, and transforms on enclosing elements are
    // not applied. If an id occurs twice, the later rectangle replaces the earlier one.
    QHash<QString, QRectF> retangulos;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rect"))
            continue;
        const auto a = xml.attributes();
        if (a.hasAttribute("id"))
            retangulos.insert(a.value("id").toString(),
                              QRectF(a.value("x").toDouble(), a.value("y").toDouble(), a.value("width").toDouble(),
                                     a.value("height").toDouble()));
    }
    return retangulos;
}

// Where the drawing prints a text (start of its baseline), on the page.
QPointF posicaoDoTexto(const QByteArray &svg, const QString &conteudo, const QRectF &desenho)
{
    // The text's x and y are in viewBox units and are scaled into the rectangle the drawing
    // occupies on the page. With a viewBox 200 wide starting at 0 and a drawing 100 mm wide placed
    // at 10 mm, x = 50 lands at 10 + 50 * 100 / 200 = 35 mm.
    const QRectF vista = QSvgRenderer(svg).viewBoxF();
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        const QPointF ponto(xml.attributes().value("x").toDouble(), xml.attributes().value("y").toDouble());
        // The match is on the whole content, and the first text element that equals it wins. The
        // position was read beforehand because this call moves past the start tag.
        if (xml.readElementText() == conteudo)
            return {desenho.x() + (ponto.x() - vista.x()) * desenho.width() / vista.width(),
                    desenho.y() + (ponto.y() - vista.y()) * desenho.height() / vista.height()};
    }
    // Reports a text that was not found. The point lies off the sheet, so the position checks in
    // marcas() fail for it.
    return {-1, -1};
}

// Rows shared by the tests whose rules hold for all four forms. QTest accepts columns and rows
// only while a _data function is running, so this must be called from one.
void linhasPorLayout()
{
    QTest::addColumn<LayoutDoRequerimento>("layout");
    QTest::newRow("normal") << LayoutDoRequerimento::Normal;
    QTest::newRow("convenio") << LayoutDoRequerimento::Convenio;
    QTest::newRow("associacao") << LayoutDoRequerimento::Associacao;
    QTest::newRow("certidao") << LayoutDoRequerimento::Certidao;
}

} // namespace

// QTest pairs a slot with the function of the same name plus "_data": that one runs first, then
// the test runs once per row. Renaming one of a pair without the other breaks the link. The type
// given to QFETCH has to be the one the column was declared with.
class TstFormularios : public QObject {
    Q_OBJECT

private slots:
    void escolhaDoLayout_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("aprescod");
        QTest::addColumn<LayoutDoRequerimento>("esperado");
        // Types 0 and 2 decide the form alone, which is why these rows use the same city and code
        // that would select the association form under type 1.
        QTest::newRow("normal") << 0 << "CACOAL" << "0308" << LayoutDoRequerimento::Normal;
        QTest::newRow("certidao") << 2 << "CACOAL" << "0308" << LayoutDoRequerimento::Certidao;
        QTest::newRow("convenio") << 1 << "PORTO VELHO" << "0100" << LayoutDoRequerimento::Convenio;
        QTest::newRow("associacao") << 1 << "CACOAL" << "0308" << LayoutDoRequerimento::Associacao;
        // The association form needs both the city CACOAL and the code 0308. This row and the next
        // each break one of the two conditions and fall back to the agreement form.
        QTest::newRow("cacoal outro codigo") << 1 << "CACOAL" << "0309" << LayoutDoRequerimento::Convenio;
        QTest::newRow("0308 outra cidade") << 1 << "JI-PARANA" << "0308" << LayoutDoRequerimento::Convenio;
    }

    void escolhaDoLayout()
    {
        QFETCH(int, tipo);
        QFETCH(QString, cidade);
        QFETCH(QString, aprescod);
        QFETCH(LayoutDoRequerimento, esperado);
        QCOMPARE(SelecionarLayoutDoRequerimento(tipo, cidade, aprescod), esperado);
    }

    // Each box the program fills is drawn on the form; its text is placed at
    // that rectangle of the drawing, lies on the sheet and overlaps no other box.
    void caixasDoDesenho_data() { linhasPorLayout(); }

    void caixasDoDesenho()
    {
        QFETCH(LayoutDoRequerimento, layout);
        const QByteArray svg = DesenhoDoFormulario(layout);
        const QSvgRenderer desenho(svg);
        QVERIFY(desenho.isValid());
        const QHash<QString, QRectF> retangulos = retangulosDoDesenho(svg);
        // An empty request is enough because the boxes have the same geometry whatever they hold.
        // If the document had no page, value(0) would give an empty one and the item count below
        // would fail.
        const Pagina pagina = DocumentoDoRequerimento(layout, Requerimento()).paginas.value(0);
        const QRectF folha(QPointF(0, 0), pagina.tamanho);
        // The drawing, the data boxes, then the form's own texts drawn as text.
        QCOMPARE(pagina.itens.size(), CaixasDoFormulario(layout).size() + 1 + SepararTextos(svg).textos.size());
        // The drawing must be the first item; std::get throws if another kind of item stands
        // there.
        const QRectF areaDoDesenho = std::get<Desenho>(pagina.itens[0]).caixa;
        QVERIFY(folha.contains(areaDoDesenho));
        const QRectF vista = desenho.viewBoxF();
        // Millimetres per viewBox unit, kept separate for the two axes so that the comparison
        // holds even if the drawing is not scaled evenly.
        const qreal sx = areaDoDesenho.width() / vista.width(), sy = areaDoDesenho.height() / vista.height();

        QList<QRectF> caixas;
        for (qsizetype i = 0; i < CaixasDoFormulario(layout).size(); ++i) {
            const QString &elemento = CaixasDoFormulario(layout)[i].elemento;
            QVERIFY2(desenho.elementExists(elemento), qPrintable(elemento));
            const QRectF r = retangulos.value(elemento);
            // The same mapping as in posicaoDoTexto(): subtract the viewBox origin, scale, then
            // add the drawing's corner.
            const QRectF esperada(areaDoDesenho.x() + (r.x() - vista.x()) * sx,
                                  areaDoDesenho.y() + (r.y() - vista.y()) * sy, r.width() * sx, r.height() * sy);
            // Box i of the form is item i + 1 of the page, because the drawing takes index 0.
            const QRectF caixa = std::get<Texto>(pagina.itens[i + 1]).caixa;
            QVERIFY2(qAbs(caixa.left() - esperada.left()) < 0.01 && qAbs(caixa.top() - esperada.top()) < 0.01
                         && qAbs(caixa.right() - esperada.right()) < 0.01
                         && qAbs(caixa.bottom() - esperada.bottom()) < 0.01,
                     qPrintable(elemento));
            // The minimum of 2 mm catches a box that has collapsed, for instance one whose element
            // has no rectangle in the drawing and so yields an empty one.
            QVERIFY2(caixa.width() > 2 && caixa.height() > 2 && folha.contains(caixa), qPrintable(elemento));
            caixas.append(caixa);
        }
        for (qsizetype i = 0; i < caixas.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a box with itself.
            // QRectF::intersects does not count a shared edge, so neighbouring boxes may touch.
            for (qsizetype j = i + 1; j < caixas.size(); ++j)
                QVERIFY2(!caixas[i].intersects(caixas[j]), qPrintable(CaixasDoFormulario(layout)[i].elemento + u' '
                                                                       + CaixasDoFormulario(layout)[j].elemento));
        }
    }

    // On the written PDF every value stands inside the box of its field.
    void valoresNasSuasCaixas_data() { linhasPorLayout(); }

    void valoresNasSuasCaixas()
    {
        QFETCH(LayoutDoRequerimento, layout);
        QTemporaryDir pasta;
        const Documento documento = DocumentoDoRequerimento(layout, todosOsCampos());
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
        GerarPdfDoRelatorio(documento, arquivo);
        const QList<Palavra> palavras = palavrasDoPdf(arquivo);
        // An empty list would mean that nothing was read from the PDF, which is reported here
        // rather than as a misplaced first box.
        QVERIFY(!palavras.isEmpty());

        const QList<Item> &itens = documento.paginas[0].itens;
        const auto &caixas = CaixasDoFormulario(layout);
        for (qsizetype i = 0; i < caixas.size(); ++i) {
            const Texto &texto = std::get<Texto>(itens[i + 1]);
            // pdftotext splits at spaces, so a text such as "R$ 1.003,03" arrives as two words.
            // Looking for the last one also shows that the end of the value was not cut off.
            const QString ultima = texto.texto.split(u' ').last();
            QVERIFY2(!ultima.isEmpty(), qPrintable(caixas[i].elemento));
            // Allows 0.3 mm at the left and right edges. Vertically there is no allowance, but
            // only the word's centre has to lie inside, since the reported height follows the font
            // and may exceed the box.
            const QRectF caixa = texto.caixa.adjusted(-0.3, 0, 0.3, 0);
            // The same word may stand elsewhere on the page, as the two "X" marks do, so one
            // occurrence in the right place is enough.
            const bool dentro = std::any_of(palavras.begin(), palavras.end(), [&](const Palavra &p) {
                return p.texto == ultima && caixa.left() <= p.caixa.left() && p.caixa.right() <= caixa.right()
                       && caixa.top() <= p.caixa.center().y() && p.caixa.center().y() <= caixa.bottom();
            });
            QVERIFY2(dentro, qPrintable(caixas[i].elemento + u' ' + ultima));
        }
    }

    // Each form carries its own printed texts.
    void textosDoDesenho_data()
    {
        QTest::addColumn<LayoutDoRequerimento>("layout");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        // Section headings common to the three protest request forms; the certificate form has
        // none of this list added to its expected texts.
        const QStringList partes{"CREDOR ATUAL", "CREDOR ENDOSSANTE (SE HOUVER)", "DADOS DO(S) TÍTULO(S)",
                                 "DADOS DO DEVEDOR", "AVALISTA OU FIADOR", "DADOS BANCÁRIOS"};
        QTest::newRow("normal") << LayoutDoRequerimento::Normal
                                << partes + QStringList{"CONVENIADO", "OUTROS ENCARGOS", "PORTADOR", "1º TABELIONATO"}
                                << QStringList{"ASSOCIAÇÃO", "CDJ"};
        QTest::newRow("convenio") << LayoutDoRequerimento::Convenio
                                  << partes + QStringList{"CONVENIADO", "PORTADOR", "4º TABELIONATO"}
                                  << QStringList{"OUTROS ENCARGOS", "ASSOCIAÇÃO", "CDJ"};
        QTest::newRow("associacao") << LayoutDoRequerimento::Associacao
                                    << partes + QStringList{"ASSOCIAÇÃO", "CONVÊNIO", "Fins Falimentares",
                                                            "ASSINATURA DO ASSOCIADO"}
                                    << QStringList{"OUTROS ENCARGOS", "TABELIONATO", "CDJ"};
        // The ordinal sign is part of the rejected text, so the word TABELIONATO without it would
        // not fail this row, unlike in the association row.
        QTest::newRow("certidao") << LayoutDoRequerimento::Certidao
                                  << QStringList{"CERTIDÃO DE DIVIDA JUDICIAL", "CDJ", "DISCRIMINAÇÃO DE VALORES",
                                                 "OS CONSTANTES NA CERTIDÃO", "OAB/UF", "1º OFÍCIO"}
                                  << QStringList{"CREDOR ATUAL", "DADOS DO DEVEDOR", "º TABELIONATO"};
    }

    void textosDoDesenho()
    {
        QFETCH(LayoutDoRequerimento, layout);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        // Read back from the PDF: the form's printed texts are text, not outlines.
        QTemporaryDir pasta;
        // The request is empty, so whatever is found was printed by the form itself and not by the
        // data.
        const QString texto = textoDoPdf(pdfDoRequerimento(pasta, layout, Requerimento()));
        for (const QString &p : presentes)
            QVERIFY2(texto.contains(p), qPrintable(p));
        for (const QString &a : ausentes)
            QVERIFY2(!texto.contains(a), qPrintable(a));
    }

    // The data of a plain request, formatted, and only the boxes each form has.
    void dadosImpressos_data()
    {
        QTest::addColumn<LayoutDoRequerimento>("layout");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");
        const QStringList dados{"COMERCIAL APRESENTANTE LTDA", "BANCO DO BRASIL", "NUM1", "01/01/2024", "01/02/2024"};
        const QStringList partes{"CREDORA SOCIEDADE ANONIMA", "JOSE DEVEDOR DE SOUZA", "PORTO VELHO", "DMI",
                                 "R$ 1.000,01", "R$ 2.000,01"};
        // The normal form is the one that prints the interest amount: 99900 + 1 cents, R$ 999,01.
        // The other rows list the same amount among the absent texts.
        QTest::newRow("normal") << LayoutDoRequerimento::Normal << dados + partes + QStringList{"R$ 999,01"}
                                << QStringList{};
        QTest::newRow("convenio") << LayoutDoRequerimento::Convenio << dados + partes << QStringList{"R$ 999,01"};
        QTest::newRow("associacao") << LayoutDoRequerimento::Associacao << dados + partes << QStringList{"R$ 999,01"};
        // The certificate shows the amount of the second title (R$ 2.000,02) although
        // linhasDeTitulos() expects just the first title number on it. Creditor, debtor, city and
        // title kind are given in the request but must not appear.
        QTest::newRow("certidao") << LayoutDoRequerimento::Certidao
                                  << dados + QStringList{"R$ 1.000,01", "R$ 2.000,01", "R$ 2.000,02"}
                                  << QStringList{"CREDORA SOCIEDADE ANONIMA", "JOSE DEVEDOR DE SOUZA", "PORTO VELHO",
                                                 "DMI", "R$ 999,01"};
    }

    void dadosImpressos()
    {
        QFETCH(LayoutDoRequerimento, layout);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        QTemporaryDir pasta;
        const QString texto = textoDoPdf(pdfDoRequerimento(pasta, layout, requerimento(2)));
        for (const QString &p : presentes)
            QVERIFY2(texto.contains(p), qPrintable(p + u'\n' + texto));
        for (const QString &a : ausentes)
            QVERIFY2(!texto.contains(a), qPrintable(a));
    }

    // Only the normal form strikes out its empty second title row; its empty
    // first-row amounts stay blank.
    void segundaLinhaRiscada_data()
    {
        QTest::addColumn<LayoutDoRequerimento>("layout");
        QTest::addColumn<int>("titulos");
        QTest::addColumn<QList<int>>("corridas");
        // The number of hyphens in each struck-out run, in the ascending order that
        // corridasDeTracos() returns. A change to the filler text of a box changes this list.
        QTest::newRow("normal com um titulo") << LayoutDoRequerimento::Normal << 1
                                              << QList<int>{15, 17, 19, 22, 25, 25, 25};
        QTest::newRow("normal com dois titulos") << LayoutDoRequerimento::Normal << 2 << QList<int>{};
        QTest::newRow("convenio com um titulo") << LayoutDoRequerimento::Convenio << 1 << QList<int>{};
        QTest::newRow("certidao com um titulo") << LayoutDoRequerimento::Certidao << 1 << QList<int>{};
    }

    void segundaLinhaRiscada()
    {
        QFETCH(LayoutDoRequerimento, layout);
        QFETCH(int, titulos);
        QFETCH(QList<int>, corridas);
        Requerimento r = requerimento(titulos);
        // Empties an amount of the first row. It must stay blank, so neither R$ 999,01 nor an
        // extra run of hyphens may turn up.
        r.setCentavos(Campo::juros1, std::nullopt);
        QTemporaryDir pasta;
        const QString texto = textoDoPdf(pdfDoRequerimento(pasta, layout, r));
        QCOMPARE(corridasDeTracos(texto), corridas);
        QVERIFY(!texto.contains(QStringLiteral("R$ 999,01")));
        // With a second title present its own values must replace the hyphens: 99902 cents print
        // as R$ 999,02 and 200002 as R$ 2.000,02.
        if (titulos == 2)
            QVERIFY(texto.contains(QStringLiteral("R$ 999,02")) && texto.contains(QStringLiteral("R$ 2.000,02")));
    }

    // How many of seven title lines each form prints.
    void linhasDeTitulos_data()
    {
        QTest::addColumn<LayoutDoRequerimento>("layout");
        QTest::addColumn<int>("impressas");
        QTest::newRow("normal") << LayoutDoRequerimento::Normal << 2;
        QTest::newRow("convenio") << LayoutDoRequerimento::Convenio << 7;
        QTest::newRow("associacao") << LayoutDoRequerimento::Associacao << 7;
        QTest::newRow("certidao") << LayoutDoRequerimento::Certidao << 1;
    }

    void linhasDeTitulos()
    {
        QFETCH(LayoutDoRequerimento, layout);
        QFETCH(int, impressas);
        QTemporaryDir pasta;
        const QString texto = textoDoPdf(pdfDoRequerimento(pasta, layout, requerimento(7)));
        // Comparing the two conditions tests both directions at once: lines up to the limit must
        // be there and later ones must not. With impressas = 2, NUM2 has to be found and NUM3 has
        // to be missing.
        for (int n = 1; n <= NumeroDeLinhas; ++n)
            QVERIFY2(texto.contains(QStringLiteral("NUM%1").arg(n)) == (n <= impressas), qPrintable(QString::number(n)));
    }

    // A protest-type mark stands between the parentheses before its printed
    // choice: on the certificate form these are the fee choices.
    void marcas_data()
    {
        QTest::addColumn<LayoutDoRequerimento>("layout");
        QTest::addColumn<Campo>("campo");
        QTest::addColumn<QString>("escolha");
        QTest::newRow("normal comum") << LayoutDoRequerimento::Normal << Campo::comun << "COMUM";
        QTest::newRow("normal falimentar") << LayoutDoRequerimento::Normal << Campo::falimentar << "FINS FALIMENTARES";
        QTest::newRow("convenio falimentar") << LayoutDoRequerimento::Convenio << Campo::falimentar << "FINS FALIMENTARES";
        QTest::newRow("associacao comum") << LayoutDoRequerimento::Associacao << Campo::comun << "Comum";
        QTest::newRow("associacao falimentar") << LayoutDoRequerimento::Associacao << Campo::falimentar
                                               << "Fins Falimentares";
        QTest::newRow("certidao sem honorarios") << LayoutDoRequerimento::Certidao << Campo::comun
                                                 << "SEM HONORARIOS SUCUMBENCIAIS";
        QTest::newRow("certidao com honorarios")
            << LayoutDoRequerimento::Certidao << Campo::falimentar
            << "COM HONORARIOS SUCUMBENCIAIS – SOMENTE COM AUTORIZAÇÃO DO ADVOGADO";
    }

    void marcas()
    {
        QFETCH(LayoutDoRequerimento, layout);
        QFETCH(Campo, campo);
        QFETCH(QString, escolha);
        Requerimento r = requerimento(1);
        // requerimento() already marks comun. Clearing it first leaves a single mark on the form,
        // also in the rows where the tested field is falimentar.
        r.setTexto(Campo::comun, QString());
        r.setTexto(campo, QStringLiteral("X"));
        const Pagina pagina = DocumentoDoRequerimento(layout, r).paginas.value(0);
        QList<QRectF> marcas;
        QRectF desenho;
        for (const Item &item : pagina.itens) {
            if (const auto *d = std::get_if<Desenho>(&item))
                desenho = d->caixa;
            if (const auto *t = std::get_if<Texto>(&item); t && t->texto == QLatin1String("X"))
                marcas.append(t->caixa);
        }
        // QCOMPARE leaves the function on failure, so marcas[0] exists in the lines that follow.
        QCOMPARE(marcas.size(), 1);
        const QPointF rotulo = posicaoDoTexto(DesenhoDoFormulario(layout), escolha, desenho);
        // The label has to begin to the right of the mark's box and less than 4 mm from it; a mark
        // beside another choice would be further away or on the wrong side.
        QVERIFY2(rotulo.x() >= marcas[0].right() && rotulo.x() - marcas[0].right() < 4, qPrintable(escolha));
        // The label's y is its baseline, which must fall between the top and bottom of the mark's
        // box for the two to share a line.
        QVERIFY2(marcas[0].top() < rotulo.y() && rotulo.y() < marcas[0].bottom(), qPrintable(escolha));
    }

    // A debtor name wider than its box stops at the box's edge, on one line.
    void nomeLongoCortado_data()
    {
        QTest::addColumn<LayoutDoRequerimento>("layout");
        // The certificate form has no row here because it does not print the debtor's name, as
        // dadosImpressos() checks.
        QTest::newRow("normal") << LayoutDoRequerimento::Normal;
        QTest::newRow("convenio") << LayoutDoRequerimento::Convenio;
        QTest::newRow("associacao") << LayoutDoRequerimento::Associacao;
    }

    void nomeLongoCortado()
    {
        QFETCH(LayoutDoRequerimento, layout);
        Requerimento r = requerimento(1);
        // W and M are wide letters, so the name exceeds the box, and FIM at its end shows whether
        // the cut took place.
        r.setTexto(Campo::devedor1, QStringLiteral("WWMMWWMMWWM WWMMWWMMWWM WWMMWWMMWWM WWMMWWMMW FIM"));
        const Documento documento = DocumentoDoRequerimento(layout, r);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
        GerarPdfDoRelatorio(documento, arquivo);
        const QString texto = textoDoPdf(arquivo);
        QVERIFY(texto.contains(QStringLiteral("WWMMWWMMWWM WWMMWWMMWWM")));
        QVERIFY(!texto.contains(QStringLiteral("FIM")));

        QRectF caixa;
        for (const Item &item : documento.paginas[0].itens) {
            // The document still holds the whole name, which identifies its box; the cut happens
            // when the PDF is written. If no item matched, the box would stay empty and the check
            // below would fail.
            if (const auto *t = std::get_if<Texto>(&item); t && t->texto == r.texto(Campo::devedor1))
                caixa = t->caixa;
        }
        for (const Palavra &p : palavrasDoPdf(arquivo)) {
            // A centre within 1 mm of the box's centre means that the words stayed on one line; a
            // wrapped word would sit higher or lower. The right edge has the same 0.3 mm allowance
            // as in valoresNasSuasCaixas().
            if (p.texto.startsWith(QStringLiteral("WWMM")))
                QVERIFY2(p.caixa.right() <= caixa.right() + 0.3 && qAbs(p.caixa.center().y() - caixa.center().y()) < 1,
                         qPrintable(p.texto));
        }
    }
};

// The generated main creates the application object that Qt's font code needs before it runs the
// slots. The moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstFormularios)
#include "tst_formularios.moc"
