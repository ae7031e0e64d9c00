/*
 * Renders the two printed statements about a title, the declaration for protest by indication and
 * the explanation of interest, to real PDF files and checks the text read back from them.
 * textoDoPdf writes the document and runs pdfinfo and pdftotext on it, so both tools must be
 * installed. faltaEmOrdem then walks through the label and value pairs in page order. The
 * remaining tests cover the pieces these pages are built from: the store of interest descriptions,
 * the endorsement word and the place and date line.
 */
#include "exemplos.h"
#include "reports/core/declaracoes.h"
#include "reports/core/saida_pdf.h"
#include "processo.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Relatorio;

namespace {

// The document written as PDF and read back as laid-out text; it must be one portrait A4 page.
QString textoDoPdf(const Documento &documento)
{
    // The folder and the PDF are deleted when this object goes out of scope, so the text has to be
    // extracted before the function returns.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("documento.pdf"));
    GerarPdfDoRelatorio(documento, arquivo);
    const QString info = SaidaDe(QStringLiteral("pdfinfo"), {arquivo});
    // The line break after the 1 keeps a count such as 10 or 12 from matching. On failure the
    // pdfinfo output is returned in place of the page text; the callers' searches then fail and
    // print it.
    if (!info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))
        || !info.contains(QStringLiteral("595.276 x 841.89 pts (A4)")))
        return QStringLiteral("NOT ONE PORTRAIT A4 PAGE:\n") + info;
    // The -layout option keeps a label and its value on the same line, which faltaEmOrdem relies
    // on, and the final dash sends the text to standard output.
    return SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
}

// Line breaks in a paragraph depend on fonts and page width. Removing all white space from both
// sides of a comparison leaves only the wording to be checked.
QString semEspacos(QString texto)
{
    return texto.remove(QRegularExpression(QStringLiteral("\\s")));
}

using Pares = QList<std::pair<QString, QString>>;

// Each label is followed on its line by its value, and the pairs stand in this
// order. Gives the first pair not found, or an empty text.
QString faltaEmOrdem(const QString &texto, const Pares &pares)
{
    // Position just after the last pair found. Each search starts here, so a label that occurs
    // twice on the page is matched in its turn.
    qsizetype desde = 0;
    for (const auto &[rotulo, valor] : pares) {
        // Labels and values are escaped because they hold characters such as the dollar sign and
        // dots. Only blanks and tabs may separate the two, never a line break, and the value must
        // end its line: "RO" would not be accepted if more text followed it.
        const QRegularExpression par(QRegularExpression::escape(rotulo) + QStringLiteral("[ \\t]+")
                                         + QRegularExpression::escape(valor) + QStringLiteral("[ \\t]*$"),
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch achado = par.match(texto, desde);
        if (!achado.hasMatch())
            return rotulo + u' ' + valor + QStringLiteral(" (in order) not in:\n") + texto;
        desde = achado.capturedEnd();
    }
    // Empty text means that every pair was found; the callers test for that and otherwise show the
    // returned text as the failure message.
    return {};
}

// Line 2 is the one printed; line 1 holds other values so a mix-up shows.
Requerimento requerimentoDeDuasLinhas(const QString &endosso)
{
    Requerimento r = exemploRequerimento();
    exemploLinha(r, 1, QStringLiteral("CH"), 5000, 6000, QDate(2023, 11, 2), QDate(2023, 12, 2));
    exemploLinha(r, 2, QStringLiteral("DMI"), 100000, 123456, QDate(2024, 1, 5), QDate(2024, 2, 1));
    r.setTexto(CampoDaLinha(CampoLinha::Endosso, 2), endosso);
    return r;
}

// The session supplies the two things the place line depends on, the city and the service date;
// both are fixed here, so the expected texts can be constants.
Sessao sessaoEm(const QString &cidade)
{
    Sessao s = exemploSessao();
    s.cidcomp = cidade;
    s.Dataser = QDate(2024, 3, 5);
    return s;
}

// The headings are searched for in the page text as they stand, while the three long paragraphs
// below are compared without white space. Letters, accents and punctuation have to agree exactly
// with what the reports print.
const QString Mercantil = QStringLiteral("PROTESTO DE DUPLICATA MERCANTIL POR INDICAÇÃO");
const QString Servico = QStringLiteral("PROTESTO DUPLICATA DE PRESTÃO DE SERVIÇO POR INDICAÇÃO");
const QString DeclaracaoMercantil = QStringLiteral(
    "Declaramos, para devidos fins, sob as penas da lei, que os documentos originais  que comprovam a venda "
    "mercantil, bem como o comprovante de entrega e recebimento das mercadorias, estão em nosso poder, e nos "
    "comprometemos a exibi-los a qualquer mo-mento, quando exigidos, no lugar em que for determinado.");
const QString DeclaracaoServico = QStringLiteral(
    "Declaramos para os devidos fins, sob as penas da lei, que os documentos originais que comprovam a prestação "
    "do serviço, bem como o comprovante do serviço e recebimento do mesmo, estão em nosso poder e nos "
    "comprometemos a exibili-los a qualquer momentom quando exigidos, no lugar em que for determinado, conforme "
    "art. 219 paragrafo 1º do provimento 18/2015-CG.");
const QString Abertura = QStringLiteral(
    "Solicitamos o protesto do título abaixo descrito por indicação, nos termos da lei nº 5.474 de 18/07/1968, com "
    "a redação data pela lei nº 6.458 de 01/11/1997 e artido 21 do parágrafo da Lei nº 9492 de 10/09/1997.");
// For Cacoal the date is left to be filled in by hand: the city is followed directly by 48
// underscores, whatever the session date is.
const QString LocalCacoal = QStringLiteral("CACOAL") + QString(48, u'_');
// For Ji-Paraná the session date is written out, with a two-digit day: 5 March 2024 gives "05 de
// Março de 2024".
const QString LocalJiParana = QStringLiteral("JI-PARANÁ 05 de Março de 2024");

// Whole words, no hyphens, so a justified paragraph reads back word for word.
QString descricaoDe(int tamanho)
{
    QString texto;
    // The counter makes each phrase different, so a piece that is lost, repeated or swapped
    // changes the text. With i from 0 to 9 a phrase has 26 characters, which puts the cut after
    // character 255 inside a word: "CORR" ends the first half and "ECAO" begins the second.
    for (int i = 0; texto.size() < tamanho; ++i)
        texto += QStringLiteral("JUROS%1 DE MORA E CORRECAO ").arg(i);
    return texto.left(tamanho);
}

} // namespace

class TstDeclaracoes : public QObject {
    Q_OBJECT

private slots:
    void descricaoEmDuasMetades_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("primeira");
        QTest::addColumn<int>("segunda");
        QTest::newRow("curta") << 10 << 10 << 0;
        QTest::newRow("exatamente uma metade") << 255 << 255 << 0;
        // The first half takes up to 255 characters and the second the rest: 300 is split into 255
        // and 45.
        QTest::newRow("300") << 300 << 255 << 45;
        QTest::newRow("510") << 510 << 255 << 255;
        // Two halves hold 510 characters at most; of 600 the last 90 are dropped without an error.
        QTest::newRow("longa demais") << 600 << 255 << 255;
    }

    void descricaoEmDuasMetades()
    {
        QFETCH(int, tamanho);
        QFETCH(int, primeira);
        QFETCH(int, segunda);
        const QString texto = descricaoDe(tamanho);
        DescricoesDeJuros d;
        d.guardar(4, texto);
        QCOMPARE(d.primeiraMetade[3].size(), primeira);
        QCOMPARE(d.segundaMetade[3].size(), segunda);
        QCOMPARE(d.texto(4), texto.left(510));
        // Storing a line also copies its halves to descant and descant2, and anterior() gives
        // those two joined. They follow the last call of guardar, whichever line it was for.
        QCOMPARE(d.descant, d.primeiraMetade[3]);
        QCOMPARE(d.descant2, d.segundaMetade[3]);
        QCOMPARE(d.anterior(), texto.left(510));
        for (int outra : {1, 2, 3, 5, 6, 7})
            QVERIFY(d.texto(outra).isEmpty());
    }

    void limparLinhasGuardaOAnterior()
    {
        DescricoesDeJuros d;
        // This text of 300 characters leaves 45 in descant2. The short text stored next has no
        // second half and must empty that field again, or anterior() would mix two descriptions.
        d.guardar(1, descricaoDe(300));
        d.guardar(7, QStringLiteral("ULTIMA"));
        d.limparLinhas();
        for (int linha = 1; linha <= 7; ++linha)
            QVERIFY(d.texto(linha).isEmpty());
        // Clearing the seven lines leaves the last stored description in place, so it can still be
        // offered after the lines are gone.
        QCOMPARE(d.anterior(), QStringLiteral("ULTIMA"));
        QVERIFY(d.descant2.isEmpty());
    }

    void palavraDoEndosso_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("palavra");
        QTest::newRow("vazio") << "" << "Em branco";
        // A code made only of blanks counts as empty, as an unfilled fixed-width field would be.
        QTest::newRow("em branco") << "   " << "Em branco";
        QTest::newRow("mandato") << "M" << "Mandatário";
        QTest::newRow("translativo") << "T" << "Translativo";
        // Codes other than M and T come back unchanged, including longer ones such as the kind
        // "DMI".
        QTest::newRow("outro") << "X" << "X";
        QTest::newRow("espécie") << "DMI" << "DMI";
    }

    void palavraDoEndosso()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, palavra);
        QCOMPARE(PalavraDoEndosso(codigo), palavra);
    }

    void localEData_data()
    {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("local");
        QTest::newRow("ji-paraná") << "JI-PARANÁ" << QDate(2024, 3, 5) << LocalJiParana;
        QTest::newRow("ji-paraná dezembro") << "JI-PARANÁ" << QDate(2023, 12, 31)
                                            << "JI-PARANÁ 31 de Dezembro de 2023";
        QTest::newRow("cacoal") << "CACOAL" << QDate(2024, 3, 5) << LocalCacoal;
        // The city is compared with its accent. Without it the name is treated like any other city
        // and gets the underscores instead of the date.
        QTest::newRow("ji-parana sem acento") << "JI-PARANA" << QDate(2024, 3, 5)
                                              << QStringLiteral("JI-PARANA") + QString(48, u'_');
    }

    void localEData()
    {
        QFETCH(QString, cidade);
        QFETCH(QDate, dia);
        QFETCH(QString, local);
        Sessao s = sessaoEm(cidade);
        s.Dataser = dia;
        QCOMPARE(LocalEData(s), local);
    }

    void declaracao_data()
    {
        QTest::addColumn<bool>("dsi");
        QTest::addColumn<QString>("endosso");
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("local");
        // The three rows together use both forms, all three endorsement words and both kinds of
        // place line, without running every combination.
        QTest::newRow("DMI, mandato, Ji-Paraná") << false << "M" << "Mandatário" << "JI-PARANÁ" << LocalJiParana;
        QTest::newRow("DSI, em branco, Cacoal") << true << "" << "Em branco" << "CACOAL" << LocalCacoal;
        QTest::newRow("DMI, translativo, Cacoal") << false << "T" << "Translativo" << "CACOAL" << LocalCacoal;
    }

    void declaracao()
    {
        QFETCH(bool, dsi);
        QFETCH(QString, endosso);
        QFETCH(QString, palavra);
        QFETCH(QString, cidade);
        QFETCH(QString, local);
        const QString texto
            = textoDoPdf(DeclaracaoPorIndicacao(requerimentoDeDuasLinhas(endosso), sessaoEm(cidade), 2, dsi));

        QVERIFY2(texto.contains(dsi ? Servico : Mercantil), qPrintable(texto));
        // The other form's heading must be absent, so a page carrying both would fail.
        QVERIFY(!texto.contains(dsi ? Mercantil : Servico));
        QVERIFY2(semEspacos(texto).contains(semEspacos(Abertura)), qPrintable(texto));
        QVERIFY(semEspacos(texto).contains(semEspacos(dsi ? DeclaracaoServico : DeclaracaoMercantil)));
        QVERIFY(!semEspacos(texto).contains(semEspacos(dsi ? DeclaracaoMercantil : DeclaracaoServico)));
        const QString falta = faltaEmOrdem(texto,
                                           {{"Devedor:", "JOAO DA SILVA"},
                                            {"CNPJ/CPF:", "123.456.789-09"},
                                            {"Endereço:", "RUA DAS FLORES 10"},
                                            {"CEP:", "76901000"},
                                            {"Bairro:", "JARDIM AURORA"},
                                            {"Cidade:", "JI-PARANA"},
                                            {"UF:", "RO"},
                                            {"Praça de Pagamento:", "JI-PARANA"},
                                            {"Data da Emissão:", "05/01/2024"},
                                            {"Vencimento:", "01/02/2024"},
                                            {"Número da Duplicata:", "NF2"},
                                            {"Valor:", "R$ 1.234,56"},
                                            {"Endosso:", palavra},
                                            {"Credor:", "COMERCIAL PARANÁ LTDA"},
                                            {"CNPJ/CPF:", "11.222.333/0001-81"},
                                            {"Endereço:", "AV. BRASIL, 1500"},
                                            {"CEP:", "76900000"},
                                            {"Bairro:", "CENTRO"},
                                            {"Cidade:", "JI-PARANÁ"},
                                            {"Uf:", "RO"}});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        // Place and date, then the signature line with its caption, close the page.
        const QRegularExpression fim(QRegularExpression::escape(local)
                                     + QStringLiteral("(?!_)\\s+(?<!_)_{57}(?!_)\\s+Representante legal\\s*$"));
        // The lookarounds demand exactly 57 underscores for the signature, and after Cacoal
        // exactly 48, so neither run can pass for the other. Without the multiline option the
        // final $ means the end of the whole text, and only white space, such as the form feed
        // pdftotext puts after a page, may follow the caption.
        QVERIFY2(texto.contains(fim), qPrintable(texto));
    }

    void explicacao_data()
    {
        QTest::addColumn<QString>("especie");
        QTest::addColumn<QString>("palavraDaEspecie");
        QTest::addColumn<QString>("endosso");
        QTest::addColumn<QString>("palavraDoEndosso");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("local");
        QTest::newRow("DMI mandato") << "DMI" << "DMI" << "M" << "Mandatário" << "CACOAL" << LocalCacoal;
        // An empty kind is printed with the same words as an empty endorsement, "Em branco".
        QTest::newRow("sem espécie, em branco") << "" << "Em branco" << "" << "Em branco" << "JI-PARANÁ"
                                                << LocalJiParana;
    }

    void explicacao()
    {
        QFETCH(QString, especie);
        QFETCH(QString, palavraDaEspecie);
        QFETCH(QString, endosso);
        QFETCH(QString, palavraDoEndosso);
        QFETCH(QString, cidade);
        QFETCH(QString, local);
        Requerimento r = requerimentoDeDuasLinhas(endosso);
        r.setTexto(CampoDaLinha(CampoLinha::Especie, 2), especie);
        const QString descricao = descricaoDe(300);
        DescricoesDeJuros d;
        // The other line gets its own text first; if the report took the wrong line, these words
        // would appear on the page and the check below would fail.
        d.guardar(1, QStringLiteral("TEXTO DA OUTRA LINHA"));
        d.guardar(2, descricao);
        QCOMPARE(d.primeiraMetade[1].size(), 255);
        QCOMPARE(d.segundaMetade[1].size(), 45);

        const QString texto = textoDoPdf(ExplicacaoDeJuros(r, sessaoEm(cidade), 2, d));
        QVERIFY2(texto.contains(QStringLiteral("RELATÓRIO/PLANILHA EXPLICATIVO DE JUROS E ACRÉSCIMOS NOS TÍTULOS")),
                 qPrintable(texto));
        const QString falta = faltaEmOrdem(texto,
                                           {{"Credor:", "COMERCIAL PARANÁ LTDA"},
                                            {"CNPJ/CPF:", "11.222.333/0001-81"},
                                            {"Devedor:", "JOAO DA SILVA"},
                                            {"CNPJ/CPF:", "123.456.789-09"},
                                            {"Data da Emissão:", "05/01/2024"},
                                            {"Vencimento:", "01/02/2024"},
                                            {"Espécie:", palavraDaEspecie},
                                            {"Valor original:", "R$ 1.000,00"},
                                            {"Título", "NF2"},
                                            {"Endosso:", palavraDoEndosso},
                                            {"Valor a protestar:", "R$ 1.234,56"}});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));

        // The description is printed whole, both halves joined, between its caption and the place line.
        const qsizetype inicio = texto.indexOf(QStringLiteral("Descrição da dívida:"));
        const qsizetype fim = texto.indexOf(local);
        // indexOf gives -1 for a missing text. With inicio at 0 or more, requiring fim to be
        // greater also rules out a missing place line, so the length passed to mid below is never
        // negative.
        QVERIFY2(inicio >= 0 && fim > inicio, qPrintable(texto));
        const qsizetype depois = inicio + QStringLiteral("Descrição da dívida:").size();
        // simplified() turns the line wraps into single blanks. As the halves meet inside the word
        // CORRECAO, a blank or line break put between them would split it and fail here.
        QCOMPARE(texto.mid(depois, fim - depois).simplified(), descricao.simplified());
        QVERIFY(!texto.contains(QStringLiteral("OUTRA LINHA")));

        const QRegularExpression assinatura(QRegularExpression::escape(local)
                                            + QStringLiteral("(?!_)\\s+(?<!_)_{57}(?!_)\\s*$"));
        // On this page nothing but white space follows the signature line; the caption of the
        // declaration must not appear.
        QVERIFY2(texto.contains(assinatura), qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("Representante legal")));
    }
};

// Laying out text with fonts needs a GUI application object, which this macro creates and
// QTEST_GUILESS_MAIN would not.
QTEST_MAIN(TstDeclaracoes)
#include "tst_declaracoes.moc"
