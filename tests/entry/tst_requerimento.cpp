/*
 * Checks the table that describes the request's fields and the Requerimento object that stores
 * their values. The table tests compare sizes, input limits, names and line positions as given by
 * Definicao, CampoPeloNome, CampoDaLinha and LugarDoCampo. The value tests write through the typed
 * setters or the general setValor and read back, covering cuts, empty values and refused fields.
 * Each value test builds its own request, so the tests share no state and can run in any order.
 */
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
        QTest::addColumn<Campo>("campo");
        QTest::addColumn<int>("tamanho");
        // The limit is separate from the stored size and may be larger or smaller; 0 stands for no
        // limit, as in the row for credendossante.
        QTest::addColumn<int>("limite");
        // With the limit above the size, 50 characters may be typed but 45 are kept. Bairrorep
        // likewise accepts 28 and keeps 20.
        QTest::newRow("EmailApre guarda menos do que aceita") << Campo::EmailApre << 45 << 50;
        QTest::newRow("Bairrorep") << Campo::Bairrorep << 20 << 28;
        QTest::newRow("rgrepresentatnte") << Campo::rgrepresentatnte << 45 << 30;
        QTest::newRow("favorecido") << Campo::favorecido << 87 << 45;
        QTest::newRow("CNPJcred") << Campo::CNPJcred << 43 << 18;
        QTest::newRow("credendossante sem limite") << Campo::credendossante << 65 << 0;
        QTest::newRow("devedor1") << Campo::devedor1 << 49 << 45;
        QTest::newRow("enddev1") << Campo::enddev1 << 86 << 45;
        QTest::newRow("enddev2") << Campo::enddev2 << 84 << 45;
        QTest::newRow("bairrodev2") << Campo::bairrodev2 << 51 << 20;
        QTest::newRow("pracadepag") << Campo::pracadepag << 45 << 30;
        QTest::newRow("Fiadoravalista") << Campo::Fiadoravalista << 52 << 45;
        QTest::newRow("falidonome") << Campo::falidonome << 36 << 0;
        QTest::newRow("falidoend") << Campo::falidoend << 40 << 0;
        QTest::newRow("numero7") << Campo::numero7 << 45 << 11;
        QTest::newRow("nossnun4") << Campo::nossnun4 << 15 << 0;
        QTest::newRow("declara6") << Campo::declara6 << 1 << 0;
    }

    void tamanhosELimites()
    {
        QFETCH(Campo, campo);
        QFETCH(int, tamanho);
        QFETCH(int, limite);
        QCOMPARE(Definicao(campo).tamanho, tamanho);
        QCOMPARE(Definicao(campo).limite, limite);
    }

    // The table's order, its names and the line arithmetic agree: every
    // field is found again by its name and every line field by its place.
    void todasAsLinhasTemOsOnzeCampos()
    {
        // 72 single fields plus seven lines of eleven fields make 149.
        QCOMPARE(CamposDoRequerimento().size(), 72 + 7 * 11);
        for (int i = 0; i < CamposDoRequerimento().size(); ++i) {
            const DefinicaoCampo &d = CamposDoRequerimento()[i];
            // A field's enum value is its index in the table, so inserting or moving an entry on
            // one side only breaks this check.
            QCOMPARE(int(d.campo), i);
            // Names must also be unique: a repeated one would lead two fields to the same result,
            // and one of them would fail here.
            QCOMPARE(CampoPeloNome(d.nome), std::optional<Campo>(d.campo));
        }
        // Must follow the order of CampoLinha from Especie to Declara, because the enum value c is
        // used as the index.
        const QString nomes[] = {"especie", "numero", "dataemi", "vencimento", "valororig", "valor",
                                 "juros",   "nossnun", "aceite", "endosso",    "declara"};
        for (int k = 1; k <= NumeroDeLinhas; ++k) {
            for (int c = int(CampoLinha::Especie); c <= int(CampoLinha::Declara); ++c) {
                const Campo campo = CampoDaLinha(CampoLinha(c), k);
                QString nome = nomes[c] + QString::number(k);
                if (k > 2 && CampoLinha(c) == CampoLinha::ValorOriginal)
                    nome = QStringLiteral("valororgi") + QString::number(k);
                QCOMPARE(NomeDoCampo(campo), nome);
                // The way back: the field alone must give the same line and column that
                // CampoDaLinha was called with.
                const std::optional<LugarNaLinha> lugar = LugarDoCampo(campo);
                QVERIFY(lugar);
                QCOMPARE(lugar->linha, k);
                QCOMPARE(int(lugar->campo), c);
            }
        }
        QVERIFY(!CampoPeloNome(QStringLiteral("valororig5")));
        // A field outside the numbered lines has no place, which is reported as an empty optional
        // and not as an error.
        QVERIFY(!LugarDoCampo(Campo::pracadepag));
        QCOMPARE(Definicao(Campo::cepdev2).mascara, Mascara::Cep);
        QCOMPARE(Definicao(Campo::vencimento3).tipo, TipoCampo::Data);
        QCOMPARE(Definicao(Campo::juros7).tipo, TipoCampo::Dinheiro);
    }

    void valoresCortadosNoTamanho()
    {
        Requerimento r;
        // 92 hyphens go in and 49 stay, the size of devedor2; the excess is dropped without an
        // error.
        r.setTexto(Campo::devedor2, QString(92, u'-'));
        QCOMPARE(r.texto(Campo::devedor2), QString(49, u'-'));
        // The general setter cuts as well: aceite1 holds one character.
        r.setValor(Campo::aceite1, QStringLiteral("AN"));
        QCOMPARE(r.texto(Campo::aceite1), QStringLiteral("A"));
    }

    void vazioEPreenchido()
    {
        Requerimento r;
        const Campo valor = CampoDaLinha(CampoLinha::Valor, 3);
        QVERIFY(!r.preenchido(valor));
        r.setCentavos(valor, 0);
        QVERIFY(r.preenchido(valor)); // zero is a value, not an empty field
        QCOMPARE(r.valor(valor), QVariant::fromValue(qint64(0)));
        // An invalid QVariant clears the field, which is how it differs from storing zero.
        r.setValor(valor, QVariant());
        QVERIFY(!r.centavos(valor).has_value());

        r.setTexto(Campo::numero1, QString());
        QVERIFY(!r.preenchido(Campo::numero1));
        // This day does not exist, so QDate is invalid and the field counts as empty instead of
        // raising an error.
        r.setData(Campo::dataemi1, QDate(2024, 2, 30));
        QVERIFY(!r.preenchido(Campo::dataemi1));
        // 2024 is a leap year, so this date is valid and survives the general setter.
        r.setValor(Campo::dataemi1, QDate(2024, 2, 29));
        QCOMPARE(r.data(Campo::dataemi1), QDate(2024, 2, 29));
    }

    void campoInexistenteOuDeOutroTipo()
    {
        Requerimento r;
        // A number that names no field is refused, not read past the end of the table.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.texto(Campo(NumeroDeCampos)));
        // The typed accessors convert nothing: a money field cannot be read as text, nor a text
        // field written as cents.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.texto(Campo::valor1));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.setCentavos(Campo::numero1, 5));
        // The lines end at 7. A bad line number raises out_of_range, unlike the invalid_argument
        // used for a bad field.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, CampoDaLinha(CampoLinha::Numero, 8));
    }
};

QTEST_GUILESS_MAIN(TstRequerimento)
#include "tst_requerimento.moc"
