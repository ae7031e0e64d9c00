/*
 * Checks the functions that replace, drop, raise or cut characters of a text. The folds, which put
 * one character in the place of another, share one table of rows: each row names a fold, the
 * characters it changes and what they become. One test sends exactly those characters through the
 * fold, and a second sends a wide range of others, which must come back unchanged. The remaining
 * tests are plain tables of input and expected text.
 */
#include "funcoes/textos.h"

#include <QTest>

using namespace Funcoes;

namespace {

using Dobra = QString (*)(const QString &);

// Turns the fold's name in a row into the function to call, so that the rows can stay plain text.
// A name without a branch here ends at SemCifrao, so a new fold needs its own branch as well as
// its row.
Dobra DobraDeNome(const QString &nome)
{
    if (nome == u"SemAcentos")
        return SemAcentos;
    if (nome == u"SemAcentosESinais")
        return SemAcentosESinais;
    if (nome == u"SemAcentosEndereco")
        return SemAcentosEndereco;
    if (nome == u"SemSinaisCep")
        return SemSinaisCep;
    if (nome == u"SemSinaisDocumento")
        return SemSinaisDocumento;
    return SemCifrao;
}

// The folding lists written out here, apart from the library, so a slip in its
// tables shows.
const QString kAcentos = QStringLiteral("àâêôûãõáéíóúçüñÀÂÄÊÔÛÃÕÁÉÍÓÚÇÜ&");
// Matches kAcentos position by position, so both must keep the same length and order. The small ñ
// becomes a capital N, and & becomes E. Neither Ñ nor ä is in the list, so
// mantemOsDemaisCaracteres expects them to stay.
const QString kSemAcentos = QStringLiteral("aaeouaoaeioucuNAAAEOUAOAEIOUCUE");
const QString kSinais = QStringLiteral("-/\\~^¨ºª*%$#@!?;.:");
const QString kSinaisEndereco = QStringLiteral("´`[]{}=’\"'");

QString Brancos(qsizetype n)
{
    return QString(n, u' ');
}

} // namespace

class TstTextos : public QObject
{
    Q_OBJECT

    static void DadosDasDobras();

private slots:
    void trocaCadaCaractereDaLista_data() { DadosDasDobras(); }
    void trocaCadaCaractereDaLista();
    void mantemOsDemaisCaracteres_data() { DadosDasDobras(); }
    void mantemOsDemaisCaracteres();
    void exemplos_data();
    void exemplos();
    void semEspacos_data();
    void semEspacos();
    void maiusculasComAcento_data();
    void maiusculasComAcento();
    void digitosDoDocumento_data();
    void digitosDoDocumento();
    void cortarTexto_data();
    void cortarTexto();
};

// Feeds both trocaCadaCaractereDaLista and mantemOsDemaisCaracteres, so a character added to a
// row's origem is at once expected to change in the first and left out of the second.
void TstTextos::DadosDasDobras()
{
    QTest::addColumn<QString>("dobra");
    QTest::addColumn<QString>("origem");
    QTest::addColumn<QString>("destino");

    QTest::newRow("SemAcentos") << "SemAcentos" << kAcentos << kSemAcentos;
    // One blank for each sign: kSinais has 18 characters, and the 10 of kSinaisEndereco bring the
    // next row to 28. A sign added to either list needs its blank in these counts.
    QTest::newRow("SemAcentosESinais")
        << "SemAcentosESinais" << kAcentos + kSinais << kSemAcentos + Brancos(18);
    QTest::newRow("SemAcentosEndereco") << "SemAcentosEndereco"
                                        << kAcentos + kSinais + kSinaisEndereco
                                        << kSemAcentos + Brancos(28);
    QTest::newRow("SemSinaisCep") << "SemSinaisCep" << "-." << Brancos(2);
    QTest::newRow("SemSinaisDocumento") << "SemSinaisDocumento" << "-./" << Brancos(3);
    QTest::newRow("SemCifrao") << "SemCifrao" << "R$" << Brancos(2);
}

void TstTextos::trocaCadaCaractereDaLista()
{
    QFETCH(QString, dobra);
    QFETCH(QString, origem);
    QFETCH(QString, destino);

    QCOMPARE(DobraDeNome(dobra)(origem), destino);
}

void TstTextos::mantemOsDemaisCaracteres()
{
    QFETCH(QString, dobra);
    QFETCH(QString, origem);

    // Every Latin-1 character, its neighbours beyond, and a pair outside the BMP.
    QString outros;
    // Starts at 1, so the null character is not tried, and ends at U+02FF.
    for (char16_t c = 1; c < 0x300; ++c)
        if (!origem.contains(QChar(c)))
            outros += QChar(c);
    // The curly quote U+2019 is missing here because the address fold changes it; its look-alikes
    // must stay.
    outros += QStringLiteral("\u2018\u201C\u201D€😀");

    QCOMPARE(DobraDeNome(dobra)(outros), outros);
}

void TstTextos::exemplos_data()
{
    QTest::addColumn<QString>("dobra");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("nome") << "SemAcentos" << QStringLiteral("AÇÃO & CIA.")
                          << "ACAO E CIA.";
    QTest::newRow("nome sem sinais") << "SemAcentosESinais" << QStringLiteral("AÇÃO & CIA.")
                                     << "ACAO E CIA ";
    // The comma stays. Three blanks stand before the A: one from the bracket, the one already
    // there and one from the quote.
    QTest::newRow("endereço") << "SemAcentosEndereco"
                              << QStringLiteral("R. D’ÁVILA, 12 [FUNDOS] \"A\"")
                              << "R  D AVILA, 12  FUNDOS   A ";
    QTest::newRow("cep") << "SemSinaisCep" << "76.801-000" << "76 801 000";
    QTest::newRow("cnpj") << "SemSinaisDocumento" << "11.222.333/0001-81"
                          << "11 222 333 0001 81";
    // Each R and $ becomes a blank, wherever it stands and without joining blanks: "R$ " gives
    // three. The small r stays.
    QTest::newRow("todo R some") << "SemCifrao" << "R$ 1.234,56 RR r" << "   1.234,56    r";
    QTest::newRow("vazio") << "SemAcentos" << "" << "";
}

void TstTextos::exemplos()
{
    QFETCH(QString, dobra);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);

    QCOMPARE(DobraDeNome(dobra)(texto), esperado);
}

void TstTextos::semEspacos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("brancos no fim") << "W  " << "W";
    QTest::newRow("brancos em toda parte") << " 1 2  3 " << "123";
    // Just the ordinary blank U+0020 is removed, not other white space.
    QTest::newRow("tab e quebra ficam") << " a\tb\n" << "a\tb\n";
    QTest::newRow("espaço rígido fica") << QStringLiteral("a\u00A0b") << QStringLiteral("a\u00A0b");
    QTest::newRow("só brancos") << "   " << "";
}

void TstTextos::semEspacos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);

    QCOMPARE(SemEspacos(texto), esperado);
}

void TstTextos::maiusculasComAcento_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("a-z") << "abc xyz" << "ABC XYZ";
    QTest::newRow("acentos") << QStringLiteral("àçãéñý") << QStringLiteral("ÀÇÃÉÑÝ");
    // The sign ÷ (U+00F7) lies among the small accented letters and moves 0x20 down to × (U+00D7)
    // as they do.
    QTest::newRow("divisão vira vezes") << QStringLiteral("÷") << QStringLiteral("×");
    // The neighbours of the ranges: ` and { enclose a-z, and þ follows ý, the last one raised in
    // the row of accents.
    QTest::newRow("fora das faixas")
        << QStringLiteral("ÿþßÀ`{@[09€") << QStringLiteral("ÿþßÀ`{@[09€");
}

void TstTextos::maiusculasComAcento()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);

    QCOMPARE(MaiusculasComAcento(texto), esperado);
}

void TstTextos::digitosDoDocumento_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("cnpj pontuado") << " 11.222.333/0001-81 " << "11222333000181";
    QTest::newRow("cpf pontuado") << "529.982.247-25" << "52998224725";
    // Letters and tabs pass through, so the result can hold more than digits.
    QTest::newRow("outros caracteres ficam") << "12a-3\t4" << "12a3\t4";
}

void TstTextos::digitosDoDocumento()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);

    QCOMPARE(DigitosDoDocumento(texto), esperado);
}

void TstTextos::cortarTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("corta") << "ABCDE" << 3 << "ABC";
    QTest::newRow("curto fica") << "AB" << 5 << "AB";
    QTest::newRow("zero") << "AB" << 0 << "";
    QTest::newRow("negativo") << "AB" << -1 << "";
    // The width counts characters, not UTF-16 units: two characters here are three units, since
    // the emoji takes a surrogate pair.
    QTest::newRow("par substituto conta um") << QStringLiteral("a😀b") << 2
                                             << QStringLiteral("a😀");
    QTest::newRow("nunca parte o par") << QStringLiteral("😀😀") << 1 << QStringLiteral("😀");
    QTest::newRow("substituto solto conta um")
        << QString(QChar(0xD83D)) + "xy" << 2 << QString(QChar(0xD83D)) + "x";
}

void TstTextos::cortarTexto()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QString, esperado);

    QCOMPARE(CortarTexto(texto, largura), esperado);
}

QTEST_APPLESS_MAIN(TstTextos)
#include "tst_textos.moc"
