/*
 * Tests the listing of titles to be sent in a file: records are built from plain values, put in a
 * table and turned into a document plus a list of warnings. The document is written as a PDF,
 * either by the PDF output or by painting the pages as the preview does, and read back with
 * pdfinfo and pdftotext. Most checks then pick one line of the text by its debtor name and look
 * for the expected values on it from left to right. The page tests instead collect row numbers to
 * see where pages break.
 */
#include "remessa/core/layout.h"
#include "remessa/core/tabela_registros.h"
#include "reports/core/desenho_da_pagina.h"
#include "reports/core/listagem_de_titulos.h"
#include "reports/core/saida_pdf.h"
#include "processo.h"

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

using namespace Relatorio;
using namespace Remessa::Transacao;

namespace {

// The warnings are compared character for character, so these strings have to match the listing's
// wording to the letter.
const QString SemDocumento = QStringLiteral("Devedor sem CPF/CNPJ no arquivo. Por favor Verifgique.");
const QString CpfCurto = QStringLiteral("Devedor com CPF com apenas digitos verificadores no arquivo. Por favor Verifgique.");
const QString CnpjCurto = QStringLiteral("Devedor com CNPJ apenas com digitos verificadores no arquivo. Por favor Verifgique.");

// The order matters: the headings are searched from left to right, so moving a column means moving
// its entry here.
const QStringList Colunas = {
    QStringLiteral("Ordem"), QStringLiteral("Devedor"), QStringLiteral("CPF/CNPJ"),
    QStringLiteral("Espécie"), QStringLiteral("Nº do Título"), QStringLiteral("Nosso Número"),
    QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Valor Original"),
    QStringLiteral("Valor a Protestar"), QStringLiteral("Solidário"),
};

// The fields the listing reads, with ordinary values.
struct Titulo {
    // First member and the only one without a usable default, so Titulo{name} sets the debtor and
    // leaves the rest ordinary.
    QString devedor;
    // 2 marks the document number as a CPF, 1 as a CNPJ and 0 as absent. For other values the
    // listing prints docdeved instead of the number.
    qint64 tipo = 2;
    qint64 documento = 12345678909;
    QString docdeved = QStringLiteral("00000000000");
    QString especie = QStringLiteral("DMI");
    QString numeroDoTitulo = QStringLiteral("NF77");
    QString nossoNumero = QStringLiteral("NN88");
    // Dates are numbers in day, month, year order, so a leading zero is lost: 5012024 stands for
    // 05/01/2024.
    qint64 emissao = 5012024;
    qint64 vencimento = 1022024;
    // Amounts are in cents: 10000 prints as R$ 100,00.
    qint64 original = 10000;
    qint64 aProtestar = 10000;
    // 1 is the main debtor and prints NÃO in the last column; 2 prints SIM.
    qint64 contdev = 1;
};

Remessa::Registro registro(const Titulo &t)
{
    Remessa::Registro r(Remessa::LayoutTransacao());
    r.setNumero(IDREGI, 1);
    r.setTexto(NMDEVEDOR, t.devedor);
    r.setNumero(TIPOIDEV, t.tipo);
    r.setNumero(NRIDDEVED, t.documento);
    r.setTexto(DOCDEVED, t.docdeved);
    r.setTexto(ESPECTIT, t.especie);
    r.setTexto(NROTITUL, t.numeroDoTitulo);
    r.setTexto(NOSSONRO, t.nossoNumero);
    r.setNumero(DTEMISS, t.emissao);
    r.setNumero(DTVCTO, t.vencimento);
    r.setNumero(VLRTIT, t.original);
    r.setNumero(SDOTIT, t.aProtestar);
    r.setNumero(NRCONTDEV, t.contdev);
    return r;
}

// Debtors "DEVEDOR 1", "DEVEDOR 2", ... with ordinary values.
QList<Remessa::Registro> numerados(int quantidade)
{
    // Numbering starts at 1, so the number in the name equals the row number in the listing.
    // ordensDasLinhas() relies on this form of the name to recognise detail lines.
    QList<Remessa::Registro> lista;
    for (int i = 1; i <= quantidade; ++i)
        lista.append(registro(Titulo{QStringLiteral("DEVEDOR %1").arg(i)}));
    return lista;
}

Sessao sessao()
{
    Sessao s;
    s.apresnm = QStringLiteral("Escritório Modelo");
    s.aprescod = QStringLiteral("123");
    // The listing names the file with "B000" even for an account with a main code.
    s.Codigoprinc = QStringLiteral("123");
    // Sequence and date make up the file name expected in the header: B000, then 0503 for 5 March,
    // a dot, 23 for the year and 3 for the sequence, giving B0000503.233.
    s.seqarq = 3;
    s.Dataser = QDate(2023, 3, 5);
    return s;
}

ListagemDeTitulos listagem(const QList<Remessa::Registro> &registros)
{
    Remessa::TabelaRegistros tabela(Remessa::LayoutTransacao());
    tabela.acrescentar(registros);
    return MontarListagemDeTitulos(tabela, sessao());
}

// The pages drawn by the painter, as the preview and the printer draw them.
void pintarEmPdf(const Documento &documento, const QString &arquivo)
{
    QPdfWriter escritor(arquivo);
    // Margins are zero so that the writer's width and height cover the whole sheet. Layout and
    // resolution are set before the painter starts, because starting it opens the first page.
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    escritor.setResolution(600);
    QPainter pintor(&escritor);
    for (qsizetype i = 0; i < documento.paginas.size(); ++i) {
        // The first page is already open when painting begins; calling newPage for it too would
        // leave a blank page in front.
        if (i > 0)
            escritor.newPage();
        DesenharPagina(pintor, documento.paginas[i], QRectF(0, 0, escritor.width(), escritor.height()));
    }
}

// A listing written to a PDF of its own. The directory is deleted with the object, so a temporary
// such as Pdf(d).paginas() can be read within that one expression but its path must not be kept.
// pasta has to be declared before arquivo, whose initialiser uses it.
struct Pdf {
    QTemporaryDir pasta;
    QString arquivo = pasta.filePath(QStringLiteral("listagem.pdf"));

    explicit Pdf(const Documento &documento, bool pintado = false)
    {
        if (pintado)
            pintarEmPdf(documento, arquivo);
        else
            GerarPdfDoRelatorio(documento, arquivo);
    }

    QString info(const QString &chave) const
    {
        // The colon is part of the comparison, so a key matches a whole label and not the start of
        // a longer one. An unknown key gives an empty string.
        for (const QString &linha : SaidaDe(QStringLiteral("pdfinfo"), {arquivo}).split(u'\n')) {
            if (linha.startsWith(chave + u':'))
                return linha.mid(chave.size() + 1).trimmed();
        }
        return {};
    }

    // The text of each page as laid out on it.
    QStringList paginas() const
    {
        QStringList p = SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")})
                            .split(u'\f');
        // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the
        // last page. Two pages give three pieces, of which the last is dropped.
        if (p.last().trimmed().isEmpty())
            p.removeLast();
        return p;
    }
};

// The row numbers of the detail lines, in the order the text shows them.
QList<int> ordensDasLinhas(const QString &pagina)
{
    // Multiline mode lets ^ match at the start of each line. A line beginning "7   DEVEDOR 7"
    // followed by a space yields 7, while headings and footers do not match.
    static const QRegularExpression linha(QStringLiteral("^\\s*(\\d+)\\s+DEVEDOR \\d+\\s"),
                                          QRegularExpression::MultilineOption);
    QList<int> ordens;
    for (auto m = linha.globalMatch(pagina); m.hasNext();)
        ordens.append(m.next().captured(1).toInt());
    return ordens;
}

// True when the pieces stand on one line, left to right, apart from each other.
bool emOrdemNaLinha(const QString &linha, const QStringList &pedacos, QString &falta)
{
    // Where the search for the next piece starts. Moving it past each match enforces the order and
    // lets equal values, such as two amounts of the same size, be matched one after the other.
    qsizetype desde = 0;
    for (const QString &pedaco : pedacos) {
        const qsizetype em = linha.indexOf(pedaco, desde);
        // A piece must begin the line or follow a space, so values that run into each other fail:
        // in "NF77NN88" the piece NN88 is refused. On failure falta names the piece for the test's
        // message.
        if (em < 0 || (em > 0 && !linha[em - 1].isSpace())) {
            falta = pedaco;
            return false;
        }
        desde = em + pedaco.size();
    }
    return true;
}

QString linhaCom(const QString &texto, const QString &trecho)
{
    for (const QString &linha : texto.split(u'\n')) {
        if (linha.contains(trecho))
            return linha;
    }
    // With no matching line the result is empty, and emOrdemNaLinha() then reports the first
    // expected piece as missing.
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Titulo)

class TstListagem : public QObject {
    Q_OBJECT

private slots:
    void colunasDaLinha_data()
    {
        QTest::addColumn<Titulo>("titulo");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QStringList>("avisos");

        // Varies just what decides the document column: the type, the number and the text used
        // when the number cannot be shown.
        const auto t = [](const char *devedor, qint64 tipo, qint64 documento, const char *docdeved = "00000000000") {
            Titulo x{QString::fromLatin1(devedor)};
            x.tipo = tipo;
            x.documento = documento;
            x.docdeved = QString::fromLatin1(docdeved);
            return x;
        };
        QTest::newRow("CPF de onze digitos") << t("CPF COMPLETO", 2, 12345678909) << QStringList{"123.456.789-09"}
                                            << QStringList{};
        // The number is padded with zeros to eleven digits: 191 becomes 00000000191 and prints as
        // 000.000.001-91. Three digits are enough to avoid the warning.
        QTest::newRow("CPF 191") << t("CPF CURTO", 2, 191) << QStringList{"000.000.001-91"} << QStringList{};
        // At most two digits leave nothing but the check digits, which still prints a padded
        // number but adds the warning.
        QTest::newRow("CPF de dois digitos") << t("CPF DOIS", 2, 91) << QStringList{"000.000.000-91"}
                                            << QStringList{CpfCurto};
        QTest::newRow("CPF zero") << t("CPF ZERO", 2, 0) << QStringList{"000.000.000-00"} << QStringList{CpfCurto};
        // Twelve digits do not fit a CPF, so docdeved is printed in place of the number, without a
        // warning.
        QTest::newRow("CPF longo demais") << t("CPF LONGO", 2, 123456789012, "DOC12345678") << QStringList{"DOC12345678"}
                                         << QStringList{};
        QTest::newRow("CNPJ de catorze digitos") << t("CNPJ COMPLETO", 1, 11222333000181)
                                                << QStringList{"11.222.333/0001-81"} << QStringList{};
        // A CNPJ is padded to fourteen digits, so the same 191 prints as 00.000.000/0001-91.
        QTest::newRow("CNPJ 191") << t("CNPJ TRES", 1, 191) << QStringList{"00.000.000/0001-91"} << QStringList{};
        QTest::newRow("CNPJ 5") << t("CNPJ UM", 1, 5) << QStringList{"00.000.000/0000-05"} << QStringList{CnpjCurto};
        // Type 0 ignores the number given and prints an all-zero CNPJ with its own warning.
        QTest::newRow("sem documento") << t("SEM DOC", 0, 12345678909) << QStringList{"00.000.000/0000-00"}
                                      << QStringList{SemDocumento};
        QTest::newRow("outro tipo") << t("OUTRO TIPO", 3, 191, "OUTRO-DOC") << QStringList{"OUTRO-DOC"} << QStringList{};

        Titulo datas{QStringLiteral("DATAS E VALORES")};
        // The expected row shows the conversions: 1032023 gives 01/03/2023, 123456 cents give R$
        // 1.234,56 and 7 cents give R$ 0,07.
        datas.emissao = 1032023;
        datas.vencimento = 15032023;
        datas.original = 123456;
        datas.aProtestar = 7;
        QTest::newRow("datas, valores, principal")
            << datas
            << QStringList{"1", "DATAS E VALORES", "123.456.789-09", "DMI", "NF77", "NN88", "01/03/2023",
                           "15/03/2023", "R$ 1.234,56", "R$ 0,07", "NÃO"}
            << QStringList{};
        Titulo solidario{QStringLiteral("SOLIDARIO")};
        solidario.contdev = 2;
        QTest::newRow("solidario") << solidario << QStringList{"SOLIDARIO", "R$ 100,00", "SIM"} << QStringList{};
    }

    void colunasDaLinha()
    {
        QFETCH(Titulo, titulo);
        QFETCH(QStringList, esperado);
        QFETCH(QStringList, avisos);
        const ListagemDeTitulos l = listagem({registro(titulo)});
        QCOMPARE(l.avisos, avisos);
        // The line is found by the debtor's name, so the names in the rows must not occur
        // elsewhere on the page above it.
        const QString linha = linhaCom(Pdf(l.documento).paginas().value(0), titulo.devedor);
        QString falta;
        QVERIFY2(emOrdemNaLinha(linha, esperado, falta), qPrintable(falta + QStringLiteral(" em: ") + linha));
    }

    // Fields at their widest in the file print whole, in the PDF and as the
    // preview draws them: a value cut to its reais no longer adds up to the file's total.
    void camposNoLimiteImpressosInteiros_data()
    {
        QTest::addColumn<Titulo>("titulo");
        QTest::addColumn<bool>("pintado");
        QTest::addColumn<QStringList>("esperado");

        const QString maior = QStringLiteral("R$ 999.999.999.999,99"); // 14 digits, the fields' largest
        QList<std::tuple<const char *, Titulo, QStringList>> casos;
        Titulo valores{QStringLiteral("VALORES")};
        // Fourteen nines in cents, the value that prints as the text in maior.
        valores.original = 99999999999999;
        valores.aProtestar = 99999999999999;
        casos.append({"valores de catorze digitos", valores, {QStringLiteral("VALORES"), maior, maior, QStringLiteral("NÃO")}});
        // Título numbers of 11 characters and nossos números of 15, the fields' widths.
        const auto numeros = [&](const char *nome, const char *devedor, const char *numero, const char *nosso) {
            Titulo t{QString::fromLatin1(devedor)};
            t.numeroDoTitulo = QString::fromLatin1(numero);
            t.nossoNumero = QString::fromLatin1(nosso);
            casos.append({nome, t, {t.devedor, t.numeroDoTitulo, t.nossoNumero, QStringLiteral("05/01/2024")}});
        };
        numeros("numeros so de digitos", "DIGITOS", "12345678901", "123456789012345");
        numeros("numeros com letras", "LETRAS", "NF-MMMMMMMM", "NOSSONUMERO0001");
        Titulo largas{QStringLiteral("LARGAS")};
        // Type 3 makes the listing print docdeved, so that column can be filled with wide letters
        // too. aProtestar keeps its default, which is why the row ends with R$ 100,00.
        largas.tipo = 3;
        largas.docdeved = QStringLiteral("WWWWWWWWWWW");
        largas.especie = QStringLiteral("WWW");
        largas.numeroDoTitulo = QStringLiteral("WWWWWWWWWWW");
        largas.nossoNumero = QStringLiteral("WWWWWWWWWWWWWWW");
        largas.original = 99999999999999;
        casos.append({"letras mais largas em todo campo", largas,
                      {QStringLiteral("LARGAS"), QStringLiteral("WWWWWWWWWWW"), QStringLiteral("WWW"),
                       QStringLiteral("WWWWWWWWWWW"), QStringLiteral("WWWWWWWWWWWWWWW"), QStringLiteral("05/01/2024"),
                       QStringLiteral("01/02/2024"), maior, QStringLiteral("R$ 100,00")}});
        // Runs each case through both ways of producing the PDF, since a value may fit in one and
        // be cut in the other.
        for (const bool pintado : {false, true}) {
            for (const auto &[nome, titulo, esperado] : casos)
                QTest::addRow("%s, %s", pintado ? "previa" : "pdf", nome) << titulo << pintado << esperado;
        }
    }

    void camposNoLimiteImpressosInteiros()
    {
        QFETCH(Titulo, titulo);
        QFETCH(bool, pintado);
        QFETCH(QStringList, esperado);
        const QString texto = Pdf(listagem({registro(titulo)}).documento, pintado).paginas().value(0);
        const QString linha = linhaCom(texto, titulo.devedor);
        QString falta;
        QVERIFY2(emOrdemNaLinha(linha, esperado, falta), qPrintable(falta + QStringLiteral(" em: ") + linha));
    }

    // One message per row concerned, in row order, none for sound rows.
    void avisosNaOrdemDasLinhas()
    {
        const auto t = [](qint64 tipo, qint64 documento) {
            Titulo x{QStringLiteral("X")};
            x.tipo = tipo;
            x.documento = documento;
            return x;
        };
        // Rows 1 and 4 are sound. Row 2 has a one-digit CNPJ, row 3 no document and row 5 a
        // two-digit CPF, so three warnings are expected in that order.
        const ListagemDeTitulos l = listagem({registro(t(2, 12345678909)), registro(t(1, 7)), registro(t(0, 0)),
                                              registro(t(1, 11222333000181)), registro(t(2, 12))});
        QCOMPARE(l.avisos, (QStringList{CnpjCurto, SemDocumento, CpfCurto}));
    }

    void cabecalhoRodapeENumeracaoEntrePaginas()
    {
        // More rows than one page holds and few enough for two.
        constexpr int Quantidade = 45;
        const ListagemDeTitulos l = listagem(numerados(Quantidade));
        const Pdf pdf(l.documento);
        QCOMPARE(pdf.info(QStringLiteral("Pages")), QStringLiteral("2"));
        // A4 in landscape, in points: 297 mm by 210 mm.
        QCOMPARE(pdf.info(QStringLiteral("Page size")), QStringLiteral("841.89 x 595.276 pts (A4)"));
        QCOMPARE(pdf.info(QStringLiteral("Title")), QStringLiteral("Relatorio de títulos a serem enviados no arquivo"));
        const QStringList paginas = pdf.paginas();
        QCOMPARE(paginas.size(), 2);
        QList<int> ordens;
        for (int i = 0; i < 2; ++i) {
            const QString &p = paginas[i];
            QVERIFY2(p.contains(QStringLiteral("RELATÓRIO DE TÍTULOS PARA ENVIO EM ARQUIVO")), qPrintable(p));
            QVERIFY(p.contains(QStringLiteral("B0000503.233")));
            QVERIFY(p.contains(QStringLiteral("Escritório Modelo 123")));
            QString falta;
            QVERIFY2(emOrdemNaLinha(linhaCom(p, QStringLiteral("Ordem")), Colunas, falta), qPrintable(falta));
            const QString rodape = QStringLiteral("Página %1 de 2").arg(i + 1);
            QVERIFY2(p.contains(rodape), qPrintable(p));
            // 2 - i is the number of the other page, so a footer repeated from it would be caught.
            QVERIFY(!p.contains(QStringLiteral("Página %1 de 2").arg(2 - i)));
            const QList<int> daPagina = ordensDasLinhas(p);
            QVERIFY(!daPagina.isEmpty());
            ordens += daPagina;
        }
        QList<int> todas;
        for (int i = 1; i <= Quantidade; ++i)
            todas.append(i);
        // The numbers of both pages joined together must be 1 to 45, which rules out rows lost,
        // repeated or reordered at the page break.
        QCOMPARE(ordens, todas);
    }

    // A first page filled to the last row still makes a one-page listing; one row more opens the second.
    void paginaCheiaENenhumaPaginaVazia()
    {
        // The capacity of a page is measured from a listing that overflows it, not fixed here, so
        // a change in row height does not break the test by itself.
        const int porPagina = int(ordensDasLinhas(Pdf(listagem(numerados(45)).documento).paginas().value(0)).size());
        // Fewer than 45 shows that the first page really was full; more than 22 means it took over
        // half of the rows.
        QVERIFY(porPagina > 22 && porPagina < 45);
        const Pdf cheia(listagem(numerados(porPagina)).documento);
        QCOMPARE(cheia.info(QStringLiteral("Pages")), QStringLiteral("1"));
        QVERIFY(cheia.paginas().value(0).contains(QStringLiteral("Página 1 de 1")));
        const QStringList mais = Pdf(listagem(numerados(porPagina + 1)).documento).paginas();
        QCOMPARE(mais.size(), 2);
        // The extra row must stand alone on the second page and carry on the numbering.
        QCOMPARE(ordensDasLinhas(mais.value(1)), QList<int>{porPagina + 1});
    }

    // The blank box before the document column stops a long name there.
    void nomeLongoCortadoAntesDoDocumento()
    {
        // FINAL ends the name, so its absence shows that the text was cut.
        const QString nome = QStringLiteral("NOME MUITO COMPRIDO QUE PASSA DA COLUNA FINAL");
        const QString texto = Pdf(listagem({registro(Titulo{nome})}).documento).paginas().value(0);
        const QString linha = linhaCom(texto, QStringLiteral("NOME MUITO COMPRIDO"));
        QVERIFY2(!linha.contains(QStringLiteral("FINAL")), qPrintable(linha));
        QString falta;
        // The space after the document number is part of the piece, so the number must be followed
        // by a gap as well as preceded by one.
        QVERIFY2(emOrdemNaLinha(linha, {QStringLiteral("NOME MUITO COMPRIDO"), QStringLiteral("123.456.789-09 ")}, falta),
                 qPrintable(linha));
    }

    void tabelaVaziaDaUmaPagina()
    {
        // No records must still give a page with title, column headings and footer, and no
        // warnings.
        const ListagemDeTitulos l = listagem({});
        QVERIFY(l.avisos.isEmpty());
        const Pdf pdf(l.documento);
        QCOMPARE(pdf.info(QStringLiteral("Pages")), QStringLiteral("1"));
        const QString texto = pdf.paginas().value(0);
        QVERIFY2(texto.contains(QStringLiteral("RELATÓRIO DE TÍTULOS PARA ENVIO EM ARQUIVO")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Vencimento")));
        QVERIFY(texto.contains(QStringLiteral("Página 1 de 1")));
    }
};

// Supplies a main that creates the application object before the slots run, as painting text with
// Qt requires.
QTEST_MAIN(TstListagem)
#include "tst_listagem.moc"
