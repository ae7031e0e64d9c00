/*
 * Checks how typed numbers become integers and cents, and how cents become text again. Each data
 * function fills a table of named rows, and QtTest runs the slot of the same name once per row,
 * which fetches its columns by name. Amounts travel as whole cents in a qint64, and the last test
 * also sends them back through the reading side.
 */
#include "funcoes/numeros.h"

#include <QTest>

#include <limits>

using namespace Funcoes;

class TstNumeros : public QObject
{
    Q_OBJECT

private slots:
    void ehInteiro_data();
    void ehInteiro();
    void centavosDeTexto_data();
    void centavosDeTexto();
    void textoDeCentavos_data();
    void textoDeCentavos();
};

void TstNumeros::ehInteiro_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("inteiro");

    QTest::newRow("simples") << "123" << true;
    QTest::newRow("brancos e sinal") << "  -42" << true;
    QTest::newRow("mais") << "+7" << true;
    QTest::newRow("zeros à esquerda") << "0000000000012" << true;
    QTest::newRow("máximo") << "2147483647" << true;
    // The range is that of a 32-bit int: 2147483647 is 2^31 - 1, so one more is refused although
    // it is all digits.
    QTest::newRow("além do máximo") << "2147483648" << false;
    QTest::newRow("mínimo") << "-2147483648" << true;
    QTest::newRow("além do mínimo") << "-2147483649" << false;
    QTest::newRow("enorme") << "99999999999999999999999" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("só sinal") << " -" << false;
    // Blanks may stand before the sign, but not after the digits nor between sign and digits.
    QTest::newRow("branco no fim") << "12 " << false;
    QTest::newRow("sinal depois do branco interno") << "- 1" << false;
    QTest::newRow("decimal") << "1,0" << false;
    QTest::newRow("letras") << "12a" << false;
    QTest::newRow("tab à esquerda") << "\t1" << false;
}

void TstNumeros::ehInteiro()
{
    QFETCH(QString, texto);
    QFETCH(bool, inteiro);

    QCOMPARE(EhInteiro(texto), inteiro);
}

void TstNumeros::centavosDeTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<std::optional<qint64>>("centavos");

    using Centavos = std::optional<qint64>;
    // An empty optional means the text was refused, which keeps it apart from an amount of zero.
    const Centavos nada;
    QTest::newRow("simples") << "1234,56" << Centavos(123456);
    QTest::newRow("centavos") << "0,07" << Centavos(7);
    // The third decimal is dropped: 10,999 gives 1099, where rounding would give 1100.
    QTest::newRow("corta, não arredonda") << "10,999" << Centavos(1099);
    QTest::newRow("0,29 exato") << "0,29" << Centavos(29);
    QTest::newRow("moeda") << "R$ 1.234,56" << Centavos(123456);
    QTest::newRow("inteiro") << "15" << Centavos(1500);
    QTest::newRow("uma casa") << "2,5" << Centavos(250);
    QTest::newRow("sem inteiros") << ",5" << Centavos(50);
    QTest::newRow("vírgula no fim") << "5," << Centavos(500);
    // Fifteen integer digits and two decimals make 17 nines, well inside a qint64.
    QTest::newRow("maior aceito") << "999.999.999.999.999,99" << Centavos(99999999999999999);
    // Sixteen digits, but fifteen are leading zeros, so this passes where the next row does not.
    QTest::newRow("zeros à esquerda não contam")
        << "0000000000000001,00" << Centavos(100);
    QTest::newRow("16 dígitos inteiros") << "1000000000000000" << nada;
    QTest::newRow("duas vírgulas") << "1.2.3,4,5" << nada;
    QTest::newRow("vazio") << "" << nada;
    QTest::newRow("só a vírgula") << " , " << nada;
    QTest::newRow("letras") << "abc" << nada;
    QTest::newRow("tab") << "1\t0" << nada;
}

void TstNumeros::centavosDeTexto()
{
    QFETCH(QString, texto);
    QFETCH(std::optional<qint64>, centavos);

    QCOMPARE(CentavosDeTexto(texto), centavos);
}

void TstNumeros::textoDeCentavos_data()
{
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("texto");

    QTest::newRow("milhar") << qint64(123456) << "1.234,56";
    QTest::newRow("centavos") << qint64(7) << "0,07";
    QTest::newRow("zero") << qint64(0) << "0,00";
    QTest::newRow("sem milhar") << qint64(99999) << "999,99";
    QTest::newRow("milhões") << qint64(100000000) << "1.000.000,00";
    QTest::newRow("negativo") << qint64(-123456) << "-1.234,56";
    QTest::newRow("negativo pequeno") << qint64(-7) << "-0,07";
    // This value has no positive counterpart in a qint64, so its sign cannot simply be flipped
    // before formatting.
    QTest::newRow("menor qint64") << std::numeric_limits<qint64>::min()
                                  << "-92.233.720.368.547.758,08";
}

void TstNumeros::textoDeCentavos()
{
    QFETCH(qint64, centavos);
    QFETCH(QString, texto);

    QCOMPARE(TextoDeCentavos(centavos), texto);
    QCOMPARE(MoedaDeCentavos(centavos), "R$ " + texto);
    // Negative rows check the text alone; the others must read back to the same cents, past the R$
    // and the dots.
    if (centavos >= 0)
        QCOMPARE(CentavosDeTexto(MoedaDeCentavos(centavos)), centavos);
}

QTEST_APPLESS_MAIN(TstNumeros)
#include "tst_numeros.moc"
