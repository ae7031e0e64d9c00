/*
 * Checks the validators for the Brazilian taxpayer numbers CPF and CNPJ against bare, punctuated,
 * incomplete and wrong texts. Each table pairs a text with the expected answer, and one short test
 * per validator compares them. A field that was left blank passes, mask included, so true does not
 * mean that a number was given.
 */
#include "funcoes/documentos.h"

#include <QTest>

using namespace Funcoes;

class TstDocumentos : public QObject
{
    Q_OBJECT

private slots:
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
};

void TstDocumentos::cpf_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");

    QTest::newRow("nu") << "52998224725" << true;
    QTest::newRow("pontuado") << "529.982.247-25" << true;
    // The weighted sum of the first nine digits is 210, which leaves 1 when divided by 11.
    // Remainders below 2 give the check digit 0, not 10.
    QTest::newRow("primeiro dígito zero") << "12345678909" << true;
    QTest::newRow("último dígito errado") << "52998224726" << false;
    // Only the first check digit is changed, so both digits have to be compared and not just the
    // last.
    QTest::newRow("penúltimo dígito errado") << "52998224715" << false;
    QTest::newRow("pontuado com dígito errado") << "529.982.247-26" << false;
    QTest::newRow("10 dígitos") << "5299822472" << false;
    QTest::newRow("curto") << "529" << false;
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("brancos") << "   " << true;
    QTest::newRow("máscara vazia") << "   .   .   -  " << true;
    // Every weighted sum is 0, so both check digits come out as 0 and match.
    QTest::newRow("onze zeros") << "00000000000" << true;
    QTest::newRow("letra no fim") << "5299822472A" << false;
    QTest::newRow("letras") << "abc.def.ghi-jk" << false;
    // Still 11 characters long, so the length alone is not enough: each position must hold a
    // digit.
    QTest::newRow("branco no meio") << "529982 4725" << false;
    // Punctuation is dropped by position, so any character there is ignored.
    QTest::newRow("outros separadores") << "529x982y247z25" << true;
    // Replaces each 5 with the Arabic-Indic digit five. Unicode calls it a digit, but only 0 to 9
    // are accepted.
    QTest::newRow("dígitos em outra escrita")
        << QStringLiteral("52998224725").replace(u'5', QChar(0x0665)) << false;
}

void TstDocumentos::cpf()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);

    QCOMPARE(CpfValido(texto), valido);
}

void TstDocumentos::cnpj_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");

    QTest::newRow("nu") << "11222333000181" << true;
    QTest::newRow("pontuado") << "11.222.333/0001-81" << true;
    // The sum for the first check digit is 132, a multiple of 11, so the digit is 0.
    QTest::newRow("primeiro dígito zero") << "11.222.338/0001-04" << true;
    QTest::newRow("último dígito errado") << "11222333000182" << false;
    QTest::newRow("penúltimo dígito errado") << "11222333000171" << false;
    QTest::newRow("pontuado com dígito errado") << "11.222.333/0001-82" << false;
    QTest::newRow("13 dígitos") << "1122233300018" << false;
    // Eleven digits make a valid CPF, but a CNPJ needs fourteen.
    QTest::newRow("cpf não é cnpj") << "52998224725" << false;
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("máscara vazia") << "  .   .   /    -  " << true;
    QTest::newRow("catorze zeros") << "00000000000000" << true;
    QTest::newRow("letras") << "11.222.333/000A-81" << false;
    // The separators sit at the places of the usual punctuation, where the validator does not look
    // at the character.
    QTest::newRow("outros separadores") << "11x222y333z0001w81" << true;
}

void TstDocumentos::cnpj()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);

    QCOMPARE(CnpjValido(texto), valido);
}

QTEST_APPLESS_MAIN(TstDocumentos)
#include "tst_documentos.moc"
