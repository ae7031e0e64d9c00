/*
 * Pins the wording, order and column layout of the catalogue of kinds, acceptances, endorsements
 * and declarations. The kinds are walked in parallel with their list items, which CodigoDoItem()
 * and TextoDoItem() must split back into code and description. The declarations that RegraDe()
 * gives for a kind are then compared with the initial list, down to single blanks and final
 * punctuation. The tests just read the catalogue, so their order does not matter.
 */
#include "entry/core/catalogo_de_titulos.h"

#include <QTest>
#include <algorithm>

namespace {

// Joins the first character of each item, so that one comparison checks both which declarations a
// list has and their order.
QString Letras(const QStringList &declaracoes)
{
    QString letras;
    for (const QString &item : declaracoes)
        letras += item.left(1);
    return letras;
}

} // namespace

class TstCatalogoDeTitulos : public QObject {
    Q_OBJECT

private slots:
    // The stored code and the explained text are cut out of the item by
    // position, so every item must keep the six-character code column.
    void itensDaEspecie()
    {
        // The blank ending the first literal keeps DSI and DRI apart; without it split() would
        // return DSIDRI as one code.
        const QStringList ordem = QStringLiteral(
            "CBI CC CCB CCC CCE CCR CCI CCJ CCO CD CDA CDJ CH CHP CJV CRH CRP CM CPS CT DR DS DSI "
            "DRI DM DMI EC LC NCC NCE NCI NCR NP NPR RA SJ TA TM TS W DV").split(u' ');
        // Both sizes are checked before the loop, which indexes the two lists by the 41 codes of
        // ordem and would run past the end of a shorter one.
        QCOMPARE(Especies().size(), 41);
        QCOMPARE(ItensDeEspecie().size(), 41);
        for (int i = 0; i < ordem.size(); ++i) {
            const QString &item = ItensDeEspecie()[i];
            QCOMPARE(Especies()[i].codigo, ordem[i]);
            // Short codes are padded with blanks: CD takes two characters and four blanks, so its
            // description starts at index 6.
            QCOMPARE(item.left(6), ordem[i].leftJustified(6));
            QCOMPARE(CodigoDoItem(item), ordem[i]);
            QCOMPARE(TextoDoItem(item), Especies()[i].descricao);
        }
        // Collects the kinds over the whole list, so a dash gained or lost in any other
        // description fails too.
        QStringList comTravessao;
        for (const Especie &e : Especies())
            if (e.descricao.contains(QChar(0x2013)))
                comTravessao << e.codigo;
        QCOMPARE(comTravessao, QStringList({"CD", "CJV", "DS", "DSI", "RA", "TA"}));
        QCOMPARE(ItensDeEspecie().first(), QStringLiteral("CBI   CÉDULA DE CRÉDITO BANCÁRIO POR INDICAÇÃO"));
        QCOMPARE(ItensDeEspecie()[39], QStringLiteral("W     WARRANT"));
    }

    // En dashes where the kinds have them, a plain hyphen in DV: a dash
    // typed as the other would change the printed description.
    void tracosDasDescricoes_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        const QChar t(0x2013);
        QTest::newRow("CD") << "CD"
            << QStringLiteral("CONFISSÃO DE DÍVIDA %1 APENAS PARA FINS DE FALÊNCIA (UMA DECLARAÇÃO DO DEVEDOR)").arg(t);
        // A single arg() call replaces every %1, which puts the same dash in all three places.
        QTest::newRow("CJV") << "CJV"
            << QStringLiteral("CONTA JUDICIALMENTE VERIFICADA %1 VERIFICAÇÃO DE LIVRO DE EMPRESA %1 PROTESTO DE UM PROCESSO JUDICIAL %1 FALÊNCIA").arg(t);
        QTest::newRow("DS") << "DS" << QStringLiteral("DUPLICATA DE PRESTAÇÃO DE SERVIÇOS %1 ORIGINAL").arg(t);
        QTest::newRow("DSI") << "DSI"
            << QStringLiteral("DUPLICATA DE PRESTAÇÃO DE SERVIÇOS POR INDICAÇÃO %1 COMPROVANTE DE PRESTAÇÃO DOS SERVIÇOS").arg(t);
        QTest::newRow("RA") << "RA"
            << QStringLiteral("RECIBO DE ALUGUEL %1 SÓ PARA PESSOA JURÍDICA (CONTRATO ALUGUEL E RECIBO)").arg(t);
        QTest::newRow("TA") << "TA" << QStringLiteral("TERMO DE ACORDO %1 EX. AÇÃO TRABALHISTA").arg(t);
        QTest::newRow("DV com hífen") << "DV" << QStringLiteral("DIVERSOS - (QUANDO NÃO ENQUADRAR NA RELAÇÃO ACIMA)");
        QTest::newRow("CDJ sem acento em DIVIDA") << "CDJ" << QStringLiteral("CERTIDÃO DE DIVIDA JUDICIAL");
    }

    void tracosDasDescricoes()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        const auto e = std::find_if(Especies().cbegin(), Especies().cend(),
                                    [&](const Especie &e) { return e.codigo == codigo; });
        QVERIFY(e != Especies().cend());
        QCOMPARE(e->descricao, descricao);
    }

    void aceiteEEndosso()
    {
        QCOMPARE(ItensDeAceite(), QStringList({"COM ACEITE", "SEM ACEITE"}));
        QCOMPARE(ItensDeEndosso(), QStringList({"EM BRANCO", "MANDATÁRIO", "TRANSLATIVO"}));
    }

    // Each declaration item is its letter, four blanks and the text; the
    // wordings that differ between lists must stay apart.
    void declaracoes()
    {
        const QStringList &iniciais = DeclaracoesIniciais();
        QCOMPARE(Letras(iniciais), QStringLiteral("CDTRAENPIG"));
        for (const QString &item : iniciais) {
            QCOMPARE(item.mid(1, 4), QStringLiteral("    "));
            QVERIFY(item[5] != u' ');
            // In these items the sixth character already belongs to the text: the first six of "A
            // PARA" are "A    P". The code must therefore end at the blank and not be a fixed cut
            // of six.
            QCOMPARE(CodigoDoItem(item), item.left(1));
        }

        const QString aInicial = iniciais[4];
        const QString aDaEspecie = RegraDe(QStringLiteral("NP"))->declaracoes.first();
        QCOMPARE(aDaEspecie, QStringLiteral(
            "A    PARA OS DEMAIS TÍTULOS COM OBRIGATORIEDADE DE APRESENTAÇÃO FÍSICA DE DOCUMENTAÇÃO PARA PROTESTO."));
        // The two wordings of A differ by the final full stop alone.
        QCOMPARE(aInicial + u'.', aDaEspecie);

        const QString dDmi = RegraDe(QStringLiteral("DMI"))->declaracoes[1];
        const QString dCda = RegraDe(QStringLiteral("CDA"))->declaracoes[1];
        QCOMPARE(iniciais[1], dDmi);
        QVERIFY(dDmi.contains(u"ENCAMINHANDO POR INDICAÇÃO"));
        QVERIFY(dDmi.endsWith(u"REQUISITOS LEGAIS;"));
        QVERIFY(dCda.contains(u"ENCAMINHANDO  POR INDICAÇÃO"));
        QVERIFY(dCda.endsWith(u"REQUISITOS LEGAIS."));
        // Once the double blank is made single and the last character dropped, both texts are
        // equal, so those are their only differences. The copy is needed because replace() changes
        // the string in place.
        QCOMPARE(QString(dCda).replace(QStringLiteral("  POR"), QStringLiteral(" POR")).chopped(1), dDmi.chopped(1));

        QVERIFY(iniciais[0].contains(QStringLiteral("DESTA CCB %1 ART. 41").arg(QChar(0x2013))));
        QVERIFY(iniciais[9].contains(u"PELA PGF,"));
        QVERIFY(iniciais[8].contains(u"PELA PGFN,"));

        // G belongs to the list before any kind only.
        for (const Especie &e : Especies())
            QVERIFY2(!Letras(RegraDe(e.codigo)->declaracoes).contains(u'G'), qPrintable(e.codigo));
    }

    // An empty, unknown or lower-case code gives no rule, so callers must test the result before
    // using it.
    void regraDeCodigoDesconhecido()
    {
        QVERIFY(!RegraDe(QString()).has_value());
        QVERIFY(!RegraDe(QStringLiteral("XYZ")).has_value());
        QVERIFY(!RegraDe(QStringLiteral("dmi")).has_value());
        QVERIFY(RegraDe(QStringLiteral("W")).has_value());
    }
};

QTEST_GUILESS_MAIN(TstCatalogoDeTitulos)
#include "tst_catalogo_de_titulos.moc"
