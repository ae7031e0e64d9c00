/*
 * Checks the functions that turn short codes into the texts shown for them. One data table serves
 * several lookups: its first column names the lookup, and Consultar passes the code to the
 * matching function. Two more tests go through the irregularity codes as a whole, counting them,
 * comparing their texts and checking that one and two digits mean the same. Each lookup depends
 * only on the code passed in, so the tests need no setup.
 */
#include "funcoes/codigos.h"

#include <QSet>
#include <QTest>

using namespace Funcoes;

namespace {

// The names must match those used in the data rows, accents included. Any name without a branch,
// such as "irregularidade", ends in TextoIrregularidade, so a new table needs its own branch
// before the last return.
QString Consultar(const QString &tabela, const QString &codigo)
{
    if (tabela == u"diligência")
        return TextoDiligencia(codigo);
    if (tabela == u"convênio")
        return TextoConvenio(codigo);
    if (tabela == u"aceite")
        return TextoAceite(codigo);
    if (tabela == u"falimentar")
        return TextoFalimentar(codigo);
    if (tabela == u"endosso")
        return TextoEndosso(codigo);
    return TextoIrregularidade(codigo);
}

// Pads to two places with a zero in base 10: 7 becomes "07" and 98 stays "98".
QString DoisDigitos(int codigo)
{
    return QStringLiteral("%1").arg(codigo, 2, 10, QChar(u'0'));
}

} // namespace

class TstCodigos : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs consulta() once for each row that the function of the same name with the suffix
    // _data adds.
    void consulta_data();
    void consulta();
    void setentaEDuasIrregularidadesDistintas();
    void irregularidadeDeUmDigitoIgualADeDois();
};

void TstCodigos::consulta_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("texto");

    const auto linha = [](const char *tabela, const QString &codigo, const QString &texto) {
        // The code is quoted in the row's name, so that blanks, as in " 1" and "7 ", can be seen
        // in the test output.
        QTest::addRow("%s \"%s\"", tabela, qPrintable(codigo)) << tabela << codigo << texto;
    };

    linha("diligência", "1", QStringLiteral("CARTÓRIO"));
    // Codes 2 and 3 share one text, so the text cannot be turned back into a code.
    linha("diligência", "2", "AR - CORREIOS");
    linha("diligência", "3", "AR - CORREIOS");
    linha("diligência", "4", QStringLiteral("SEM DILIGÊNCIA"));
    linha("diligência", "25", "URBANA");
    linha("diligência", "26", "RURAL");
    linha("diligência", "5", "");
    // Codes are compared as text and not as numbers: a leading zero or blank makes "1" unknown. An
    // unknown code gives an empty text and no error.
    linha("diligência", "01", "");
    linha("diligência", " 1", "");
    linha("diligência", "", "");

    linha("convênio", "*", "SIM");
    linha("convênio", "", QStringLiteral("NÃO"));
    linha("convênio", "#", "ME/EPP");
    linha("convênio", "S", "");
    linha("convênio", " ", "");

    linha("aceite", "A", "SIM");
    linha("aceite", "N", QStringLiteral("NÃO"));
    // Case counts: only the capital letter is a code.
    linha("aceite", "a", "");
    linha("aceite", "", "");

    linha("falimentar", "F", "SIM");
    linha("falimentar", "", QStringLiteral("NÃO"));
    linha("falimentar", "f", "");
    linha("falimentar", "X", "");

    // Each accepted spelling is listed by itself. Matching does not ignore case, so "MANDATáRIO"
    // and "m", tested further down, are unknown although they differ from listed keys only in
    // case.
    const QString mandatario = QStringLiteral("MANDATÁRIO");
    for (const QString &chave : {QStringLiteral("M"), QStringLiteral("MANDATÁRIO"),
                                 QStringLiteral("MANDATARIO"), QStringLiteral("Mandatário"),
                                 QStringLiteral("Mandatario"), QStringLiteral("mandatario"),
                                 QStringLiteral("mandatário")})
        linha("endosso", chave, mandatario);
    for (const QString &chave : {QStringLiteral("T"), QStringLiteral("TRANSLATIVO"),
                                 QStringLiteral("Translativo"), QStringLiteral("translativo")})
        linha("endosso", chave, "TRANSLATIVO");
    // A single blank and a null string both stand for a blank endorsement, whereas two blanks do
    // not.
    for (const QString &chave : {QStringLiteral(" "), QString(), QStringLiteral("em branco"),
                                 QStringLiteral("EM BRANCO"), QStringLiteral("Em Branco")})
        linha("endosso", chave, "EM BRANCO");
    linha("endosso", QStringLiteral("mandatário "), "");
    linha("endosso", "m", "");
    linha("endosso", "MANDATáRIO", "");
    linha("endosso", "  ", "");

    // Unlike the other numeric codes, an irregularity may be written with or without its leading
    // zero.
    linha("irregularidade", "7", QStringLiteral("CNPJ/CPF do sacado inválido/incorreto."));
    linha("irregularidade", "07", QStringLiteral("CNPJ/CPF do sacado inválido/incorreto."));
    linha("irregularidade", "10", QStringLiteral("CNPJ/CPF do sacador incompatível com a espécie."));
    linha("irregularidade", "01",
          QStringLiteral("Data da apresentação inferior à data de vencimento."));
    linha("irregularidade", "66",
          QStringLiteral("Titulo sem autorização para protesto por edital."));
    linha("irregularidade", "71",
          QStringLiteral("CNPJ/CPF do beneficiário incompatível com a espécie."));
    linha("irregularidade", "98",
          QStringLiteral("Falta de tempo hábil para o repasse do dinheiro."));
    // 72 and 97 are the two ends of the gap between 71 and 98. The rest shows that a third digit
    // or a blank on either side makes a code unknown.
    for (const char *codigo : {"72", "97", "99", "00", "0", "010", "7 ", " 7", "", "x"})
        linha("irregularidade", codigo, "");
}

void TstCodigos::consulta()
{
    QFETCH(QString, tabela);
    QFETCH(QString, codigo);
    QFETCH(QString, texto);

    QCOMPARE(Consultar(tabela, codigo), texto);
}

void TstCodigos::setentaEDuasIrregularidadesDistintas()
{
    QSet<QString> textos;
    QStringList codigos;
    // Tries every two-digit code, including "00", and collects those that have a text in ascending
    // order.
    for (int codigo = 0; codigo <= 99; ++codigo) {
        const QString texto = TextoIrregularidade(DoisDigitos(codigo));
        if (!texto.isEmpty()) {
            codigos << DoisDigitos(codigo);
            textos << texto;
        }
    }
    // These four checks fix the whole set: 71 ascending codes from "01" to "71" leave no gap, and
    // the one remaining code is "98".
    QCOMPARE(codigos.size(), 72);
    QCOMPARE(codigos.first(), "01");
    QCOMPARE(codigos[70], "71");
    QCOMPARE(codigos.last(), "98");
    // The set drops repeated texts, so an equal count means that no two codes share one.
    QCOMPARE(textos.size(), 72);
}

void TstCodigos::irregularidadeDeUmDigitoIgualADeDois()
{
    for (int codigo = 1; codigo <= 9; ++codigo) {
        const QString texto = TextoIrregularidade(DoisDigitos(codigo));
        // Without this check, two missing texts would compare as equal and the test would pass.
        QVERIFY(!texto.isEmpty());
        QCOMPARE(TextoIrregularidade(QString::number(codigo)), texto);
    }
}

// Runs without an application object, since the lookups need neither an event loop nor plugins.
QTEST_APPLESS_MAIN(TstCodigos)
#include "tst_codigos.moc"
