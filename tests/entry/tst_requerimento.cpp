#include "entry/core/requerimento.h"

#include <QTest>
#include <stdexcept>

class TstRequerimento : public QObject {
    Q_OBJECT

private slots:
    // Sizes and input limits of fields where a slip would cut data or let too
    // much be typed; the odd spellings are the record's own.
    void tamanhosELimites_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("limite");
        QTest::newRow("EmailApre guarda menos do que aceita") << "EmailApre" << 45 << 50;
        QTest::newRow("Bairrorep") << "Bairrorep" << 20 << 28;
        QTest::newRow("rgrepresentatnte") << "rgrepresentatnte" << 45 << 30;
        QTest::newRow("favorecido") << "favorecido" << 87 << 45;
        QTest::newRow("CNPJcred") << "CNPJcred" << 43 << 18;
        QTest::newRow("credendossante sem limite") << "credendossante" << 65 << 0;
        QTest::newRow("devedor1") << "devedor1" << 49 << 45;
        QTest::newRow("enddev1") << "enddev1" << 86 << 45;
        QTest::newRow("enddev2") << "enddev2" << 84 << 45;
        QTest::newRow("bairrodev2") << "bairrodev2" << 51 << 20;
        QTest::newRow("pracadepag") << "pracadepag" << 45 << 30;
        QTest::newRow("Fiadoravalista") << "Fiadoravalista" << 52 << 45;
        QTest::newRow("falidonome") << "falidonome" << 36 << 0;
        QTest::newRow("falidoend") << "falidoend" << 40 << 0;
        QTest::newRow("numero7") << "numero7" << 45 << 11;
        QTest::newRow("nossnun4") << "nossnun4" << 15 << 0;
        QTest::newRow("declara6") << "declara6" << 1 << 0;
    }

    void tamanhosELimites()
    {
        QFETCH(QString, campo);
        QFETCH(int, tamanho);
        QFETCH(int, limite);
        const int i = IndiceDoCampo(campo);
        QVERIFY(i >= 0);
        QCOMPARE(CamposDoRequerimento()[i].tamanho, tamanho);
        QCOMPARE(CamposDoRequerimento()[i].limite, limite);
    }

    void todasAsLinhasTemOsOnzeCampos()
    {
        QCOMPARE(CamposDoRequerimento().size(), 72 + 7 * 11);
        for (int k = 1; k <= NumeroDeLinhas; ++k) {
            for (int c = int(CampoLinha::Especie); c <= int(CampoLinha::Declara); ++c)
                QVERIFY(IndiceDoCampo(NomeDoCampo(CampoLinha(c), k)) >= 0);
        }
        QCOMPARE(NomeDoCampo(CampoLinha::ValorOriginal, 2), QStringLiteral("valororig2"));
        QCOMPARE(NomeDoCampo(CampoLinha::ValorOriginal, 5), QStringLiteral("valororgi5"));
        QCOMPARE(IndiceDoCampo(QStringLiteral("valororig5")), -1);
        QCOMPARE(CamposDoRequerimento()[IndiceDoCampo(QStringLiteral("cepdev2"))].mascara, Mascara::Cep);
        QCOMPARE(CamposDoRequerimento()[IndiceDoCampo(QStringLiteral("vencimento3"))].tipo, TipoCampo::Data);
        QCOMPARE(CamposDoRequerimento()[IndiceDoCampo(QStringLiteral("juros7"))].tipo, TipoCampo::Dinheiro);
    }

    void valoresCortadosNoTamanho()
    {
        Requerimento r;
        r.setTexto(QStringLiteral("devedor2"), QString(92, u'-'));
        QCOMPARE(r.texto(QStringLiteral("devedor2")), QString(49, u'-'));
        r.setValor(QStringLiteral("aceite1"), QStringLiteral("AN"));
        QCOMPARE(r.texto(QStringLiteral("aceite1")), QStringLiteral("A"));
    }

    void vazioEPreenchido()
    {
        Requerimento r;
        const QString valor = NomeDoCampo(CampoLinha::Valor, 3);
        QVERIFY(!r.preenchido(valor));
        r.setCentavos(valor, 0);
        QVERIFY(r.preenchido(valor)); // zero is a value, not an empty field
        QCOMPARE(r.valor(valor), QVariant::fromValue(qint64(0)));
        r.setValor(valor, QVariant());
        QVERIFY(!r.centavos(valor).has_value());

        r.setTexto(QStringLiteral("numero1"), QString());
        QVERIFY(!r.preenchido(QStringLiteral("numero1")));
        r.setData(QStringLiteral("dataemi1"), QDate(2024, 2, 30));
        QVERIFY(!r.preenchido(QStringLiteral("dataemi1")));
        r.setValor(QStringLiteral("dataemi1"), QDate(2024, 2, 29));
        QCOMPARE(r.data(QStringLiteral("dataemi1")), QDate(2024, 2, 29));
    }

    void campoInexistenteOuDeOutroTipo()
    {
        Requerimento r;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.texto(QStringLiteral("valororig5")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.texto(QStringLiteral("valor1")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.setCentavos(QStringLiteral("numero1"), 5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, NomeDoCampo(CampoLinha::Numero, 8));
    }
};

QTEST_GUILESS_MAIN(TstRequerimento)
#include "tst_requerimento.moc"
