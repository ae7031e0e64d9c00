/*
 * Checks how a single record turns into its 600-byte line and what a record accepts on the way in.
 * Setting a field already applies its limits: numbers that do not fit are refused, and text is cut
 * to the width. FormatarRegistro then pads the fields and folds the text to printable ASCII, and
 * the cases read the result back by 1-based position.
 */
#include "base/erro.h"
#include "remessa/core/formatador.h"

#include "trecho.h"

#include <QTest>

using namespace Remessa;

class TstFormatador : public QObject {
    Q_OBJECT

private slots:
    void vazioViraZerosEBrancos()
    {
        const QByteArray linha = FormatarRegistro(Registro(LayoutRodape()));
        QCOMPARE(linha.size(), 600);
        // Record type and code come out as zeros too: the formatter does not supply the type, so
        // whoever fills the record has to set it.
        QCOMPARE(trecho(linha, 1, 4), QByteArray("0000"));
        QCOMPARE(trecho(linha, 5, 40), QByteArray(40, ' '));
        // Date, quantity sum and value sum side by side, 8 + 5 + 18 = 31 places of zeros. The
        // three complements after them are 250 + 250 + 21 = 521 blanks.
        QCOMPARE(trecho(linha, 45, 31), QByteArray(31, '0'));
        QCOMPARE(trecho(linha, 76, 521), QByteArray(521, ' '));
        QCOMPARE(trecho(linha, 597, 4), QByteArray("0000"));
    }

    void numerosAlinhadosADireita()
    {
        Registro r(LayoutTransacao());
        r.setNumero(Transacao::VLRTIT, 123456);
        r.setNumero(Transacao::SDOTIT, 7);
        // Dates are held as numbers in day, month, year order, so 01022024 loses its leading zero
        // here and gets it back from the padding to 8 places.
        r.setNumero(Transacao::DTVCTO, 1022024);
        r.setNumero(Transacao::NRSEQARQ, 9999);
        const QByteArray linha = FormatarRegistro(r);
        QCOMPARE(trecho(linha, 247, 14), QByteArray("00000000123456"));
        QCOMPARE(trecho(linha, 261, 14), QByteArray("00000000000007"));
        QCOMPARE(trecho(linha, 236, 8), QByteArray("01022024"));
        QCOMPARE(trecho(linha, 597, 4), QByteArray("9999"));
    }

    void custasSempreZeradas()
    {
        Registro r(LayoutTransacao());
        r.setNumero(Transacao::VLCUSTACAR, 4550);
        // The amount is accepted by the record, but the line carries zeros in this field whatever
        // was set.
        QCOMPARE(trecho(FormatarRegistro(r), 467, 10), QByteArray("0000000000"));
    }

    void numeroQueNaoCabe()
    {
        Registro r(LayoutTransacao());
        // The largest number of 14 digits is accepted and one more is refused, at the moment it is
        // set and not when the line is formatted.
        r.setNumero(Transacao::VLRTIT, 99999999999999);
        QVERIFY_THROWS_EXCEPTION(Erro, r.setNumero(Transacao::VLRTIT, 100000000000000));
        QVERIFY_THROWS_EXCEPTION(Erro, r.setNumero(Transacao::NRSEQARQ, 10000));
        QVERIFY_THROWS_EXCEPTION(Erro, r.setNumero(Transacao::SDOTIT, -1));
        // A refused number changes nothing: the earlier value stays, and a field that was never
        // set still has no value.
        QCOMPARE(r.numero(Transacao::VLRTIT), 99999999999999);
        QVERIFY(!r.numero(Transacao::SDOTIT).has_value());
    }

    void textoEmAsciiImprimivel_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("ascii") << QStringLiteral("RUA A, 10") << QByteArray("RUA A, 10");
        QTest::newRow("acentos que a entrada deixa") << QStringLiteral("JI-PARANÁ") << QByteArray("JI-PARANA");
        QTest::newRow("letras fora das tabelas") << QStringLiteral("ÈÑÖåÿŁø") << QByteArray("ENOayLo");
        QTest::newRow("latim estendido") << QStringLiteral("ẼǕḐ") << QByteArray("EUD");
        // A separate combining accent takes no place in the result, unlike a control character,
        // which turns into a blank.
        QTest::newRow("acento composto") << QStringLiteral("JOSE\u0301") << QByteArray("JOSE");
        // The literal is split because a hex escape takes as many hex digits as follow, and D is
        // one of them.
        QTest::newRow("controles") << QStringLiteral("A\tB\nC\x7F" "D") << QByteArray("A B C D");
        QTest::newRow("emoji conta um") << QStringLiteral("A\U0001F600B") << QByteArray("A B");
        // Signs with no plain letter behind them become blanks and are not spelled out: º does not
        // turn into o, nor ß into ss.
        QTest::newRow("outros sinais") << QStringLiteral("Nº 5 ½ ß €") << QByteArray("N  5     ");
        QTest::newRow("chines") << QStringLiteral("北京") << QByteArray("  ");
    }

    void textoEmAsciiImprimivel()
    {
        QFETCH(QString, texto);
        QFETCH(QByteArray, esperado);
        Registro r(LayoutTransacao());
        r.setTexto(Transacao::NMDEVEDOR, texto);
        const QByteArray linha = FormatarRegistro(r);
        QCOMPARE(linha.size(), 600);
        QCOMPARE(trecho(linha, 298, 45), esperado.leftJustified(45, ' '));
    }

    void textoCortadoNaLargura()
    {
        Registro r(LayoutTransacao());
        r.setTexto(Transacao::UFDEVED, QStringLiteral("RONDÔNIA"));
        r.setTexto(Transacao::ESPECTIT, QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600"));
        // The cut happens when the text is set, since the record itself already returns two
        // letters.
        QCOMPARE(r.texto(Transacao::UFDEVED), QStringLiteral("RO"));
        QCOMPARE(r.texto(Transacao::ESPECTIT), QStringLiteral("   ")); // three characters, never half of one
        const QByteArray linha = FormatarRegistro(r);
        QCOMPARE(trecho(linha, 444, 2), QByteArray("RO"));
        QCOMPARE(trecho(linha, 214, 3), QByteArray("   "));
        // The next field starts here, so the fourth emoji has not spilled over into it.
        QCOMPARE(trecho(linha, 217, 1), QByteArray(" "));
    }
};

QTEST_GUILESS_MAIN(TstFormatador)
#include "tst_formatador.moc"
