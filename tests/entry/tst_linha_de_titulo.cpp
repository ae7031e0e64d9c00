/*
 * Checks one title line of a request: which lists a chosen kind opens, which declarations it
 * offers, what codes end up in the record and what text the panel shows. Most tests drive a
 * LinhaDeTitulo through its escolher calls, then compare two views of the result: the line's own
 * selections and the codes read back from the Requerimento it writes to. The expected kind rules
 * sit in a hand-written table that feeds one data-driven test. A separate table covers the costs
 * warning, a free function that needs no line.
 */
#include "entry/core/linha_de_titulo.h"

#include <QTest>
#include <iterator>
#include <stdexcept>

namespace {

// Linear search by code over the items of the kind list. It returns -1 for an unknown code, and
// several tests pass the result straight to escolherEspecie, so the codes they use must exist.
int IndiceDaEspecie(const QString &codigo)
{
    for (int i = 0; i < ItensDeEspecie().size(); ++i)
        if (CodigoDoItem(ItensDeEspecie()[i]) == codigo)
            return i;
    return -1;
}

// Searches the declarations the line offers at this moment. The index holds only while that list
// stays the same, so look it up after choosing the kind: N is at 3 once DSI offers ATRNE.
int IndiceDaLetra(const LinhaDeTitulo &l, QChar letra)
{
    for (int i = 0; i < l.declaracoes().size(); ++i)
        if (l.declaracoes()[i].startsWith(letra))
            return i;
    return -1;
}

// Joins the first character of each item in list order, so one comparison checks both which
// declarations are offered and their order.
QString Letras(const QStringList &declaracoes)
{
    QString letras;
    for (const QString &item : declaracoes)
        letras += item.left(1);
    return letras;
}

struct Codigos {
    QString especie, aceite, endosso, declara;
};

// Reads the record rather than the line object, so a test sees what was really stored. The result
// is a snapshot: call it again after each change.
Codigos CodigosDaLinha(const Requerimento &r, int linha)
{
    return {r.texto(CampoDaLinha(CampoLinha::Especie, linha)), r.texto(CampoDaLinha(CampoLinha::Aceite, linha)),
            r.texto(CampoDaLinha(CampoLinha::Endosso, linha)), r.texto(CampoDaLinha(CampoLinha::Declara, linha))};
}

// One row of the kind rules, written out per kind.
struct Esperado {
    const char *codigo;
    // Whether the acceptance and endorsement lists stay open for the kind.
    bool aceite, endosso;
    // Letters of the offered declarations, in order. The first is also the code expected in the
    // record after the kind is picked, except for LC.
    const char *declaracoes;
    // Whether the declaration list is open. It does not follow from the number of letters: CDJ
    // offers just A and is open, CBI offers just C and is closed.
    bool declaracao;
};

// Example: DSI opens all three lists and offers A, T, R, N and E, while CCJ closes all three and
// offers A alone. A new kind needs a row here, or todasAsEspeciesTemLinhaNaTabela fails on the
// count.
constexpr Esperado Regras[] = {
    {"CBI", true, false, "C", false},   {"CC", true, false, "A", false},    {"CCB", true, false, "A", false},
    {"CCC", true, false, "A", false},   {"CCE", true, false, "A", false},   {"CCR", true, false, "A", false},
    {"CCI", true, false, "A", false},   {"CCJ", false, false, "A", false},  {"CCO", false, false, "A", false},
    {"CD", true, false, "A", false},    {"CDA", false, false, "ADI", true}, {"CDJ", false, false, "A", true},
    {"CH", false, true, "ATR", true},   {"CHP", true, false, "A", false},   {"CJV", false, false, "A", false},
    {"CRH", true, false, "A", false},   {"CRP", true, false, "A", false},   {"CM", true, false, "A", false},
    {"CPS", true, false, "A", false},   {"CT", true, false, "A", false},    {"DR", true, false, "A", false},
    {"DS", true, true, "ATR", true},    {"DSI", true, true, "ATRNE", true}, {"DRI", true, true, "A", false},
    {"DM", true, true, "ATR", true},    {"DMI", true, true, "AD", true},    {"EC", true, false, "AP", true},
    {"LC", true, false, "A", false},    {"NCC", true, false, "A", false},   {"NCE", true, false, "A", false},
    {"NCI", true, false, "A", false},   {"NCR", true, false, "A", false},   {"NP", true, false, "A", false},
    {"NPR", true, false, "A", false},   {"RA", true, false, "A", false},    {"SJ", false, false, "A", false},
    {"TA", true, false, "A", false},    {"TM", true, true, "ATR", true},    {"TS", true, true, "ATR", true},
    {"W", true, true, "A", false},      {"DV", true, true, "ATR", true},
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. Each test that needs a record builds its own, so no state passes
// between them.
class TstLinhaDeTitulo : public QObject {
    Q_OBJECT

private slots:
    void estadoInicial()
    {
        Requerimento r;
        // The record is declared first because the line writes into it, and locals are destroyed
        // in reverse order.
        LinhaDeTitulo l(4, r);
        QCOMPARE(l.linha(), 4);
        // -1 means nothing is selected, in the kind list and in the other three alike.
        QCOMPARE(l.especie(), -1);
        QCOMPARE(l.aceite(), -1);
        QCOMPARE(l.endosso(), -1);
        QCOMPARE(l.declaracao(), -1);
        QVERIFY(l.aceiteAberto() && l.endossoAberto() && l.declaracaoAberta());
        QVERIFY(!l.especieMudou());
        QCOMPARE(l.declaracoes(), DeclaracoesIniciais());

        const Explicacao e = l.atualizar();
        // The line number is padded to two digits, and the text keeps its trailing space when no
        // kind follows.
        QCOMPARE(e.linha, QStringLiteral("Linha: 04 - Código: "));
        QCOMPARE(e.especie, QString());
        QCOMPARE(e.aceite, QStringLiteral("Aceite: Em branco."));
        QCOMPARE(e.endosso, QStringLiteral("Endosso: Em branco."));
        QCOMPARE(e.declaracao, QStringLiteral("Declaração: Sem declaração."));

        QVERIFY_THROWS_EXCEPTION(std::out_of_range, LinhaDeTitulo(0, r));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, LinhaDeTitulo(8, r));
    }

    // Every kind, chosen after COM ACEITE and TRANSLATIVO were picked: the
    // lists it opens and closes, the declarations it offers, and the codes
    // the reset leaves in the record.
    void regrasDasEspecies_data()
    {
        // QFETCH finds a column by this name and type, so both must match the variables declared
        // in the test.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("aceiteAberto");
        QTest::addColumn<bool>("endossoAberto");
        QTest::addColumn<QString>("letras");
        QTest::addColumn<bool>("declaracaoAberta");
        // Values must be streamed in the order the columns were added. The code doubles as the row
        // name, so a failure names its kind.
        for (const Esperado &e : Regras)
            QTest::newRow(e.codigo) << QString::fromLatin1(e.codigo) << e.aceite << e.endosso
                                    << QString::fromLatin1(e.declaracoes) << e.declaracao;
    }

    void regrasDasEspecies()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, aceiteAberto);
        QFETCH(bool, endossoAberto);
        QFETCH(QString, letras);
        QFETCH(bool, declaracaoAberta);

        Requerimento r;
        LinhaDeTitulo l(3, r);
        // These picks put A and T in the record, so the N and the empty endorsement expected later
        // can come only from the reset.
        l.escolherAceite(0);
        l.escolherEndosso(2);
        QCOMPARE(CodigosDaLinha(r, 3).aceite, QStringLiteral("A"));
        QCOMPARE(CodigosDaLinha(r, 3).endosso, QStringLiteral("T"));

        const int indice = IndiceDaEspecie(codigo);
        // Stops the row before a -1 reaches escolherEspecie or indexes Especies().
        QVERIFY(indice >= 0);
        l.escolherEspecie(indice);

        QCOMPARE(l.aceiteAberto(), aceiteAberto);
        QCOMPARE(l.endossoAberto(), endossoAberto);
        QCOMPARE(l.declaracaoAberta(), declaracaoAberta);
        // The letters are checked against the table above, then the full wording against RegraDe,
        // since equal letters alone would not show a wrong text.
        QCOMPARE(Letras(l.declaracoes()), letras);
        QCOMPARE(l.declaracoes(), RegraDe(codigo)->declaracoes);
        QVERIFY(!l.especieMudou());
        // The selection is empty although the record holds N for acceptance: the reset stores a
        // code without selecting an item.
        QCOMPARE(l.aceite(), -1);
        QCOMPARE(l.endosso(), -1);

        // The first offered letter becomes the stored code, so CDA with ADI gives A and CBI with C
        // gives C. LC offers A but stores nothing.
        const QString declara = codigo == u"LC" ? QString() : letras.left(1);
        const Codigos c = CodigosDaLinha(r, 3);
        QCOMPARE(c.especie, codigo);
        QCOMPARE(c.aceite, QStringLiteral("N"));
        QCOMPARE(c.endosso, QString());
        QCOMPARE(c.declara, declara);

        const Explicacao e = l.atualizar();
        QCOMPARE(e.linha, QStringLiteral("Linha: 03 - Código: ") + codigo);
        // One index serves both ItensDeEspecie() and Especies(), so the two must keep the same
        // order.
        QCOMPARE(e.especie, Especies()[indice].descricao);
        QCOMPARE(e.aceite, QStringLiteral("Aceite: Em branco."));
        QCOMPARE(e.endosso, QStringLiteral("Endosso: Em branco."));
        if (declara.isEmpty()) {
            QCOMPARE(l.declaracao(), -1);
            QCOMPARE(e.declaracao, QStringLiteral("Declaração: Sem declaração."));
        } else {
            QCOMPARE(l.declaracao(), 0);
            // mid(5) drops the five-character prefix that holds the letter, leaving the wording
            // the panel repeats after its own code.
            QCOMPARE(e.declaracao, QStringLiteral("Declaração: Código - ") + declara + QStringLiteral(" - ")
                                       + l.declaracoes()[0].mid(5));
        }
        // A refresh that follows (any field of the line entered) changes nothing.
        QCOMPARE(l.atualizar().declaracao, e.declaracao);
        // The refresh must leave the stored code alone too, not just the panel text.
        QCOMPARE(CodigosDaLinha(r, 3).declara, declara);
    }

    void todasAsEspeciesTemLinhaNaTabela()
    {
        // The equal count catches a kind that has no row; the loop catches a row whose code is not
        // in the list. The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(std::size(Regras), std::size_t(Especies().size()));
        for (const Esperado &e : Regras)
            QVERIFY2(IndiceDaEspecie(QString::fromLatin1(e.codigo)) >= 0, e.codigo);
    }

    // The kinds with their own wording of D offer that wording.
    void duasRedacoesDeD()
    {
        Requerimento r;
        LinhaDeTitulo l(1, r);
        l.escolherEspecie(IndiceDaEspecie(QStringLiteral("CDA")));
        // Index 1 is D because CDA offers A, D, I. The match is exact, including the double space
        // and the final full stop; the other wording ends in a semicolon.
        QVERIFY(l.declaracoes()[1].endsWith(u"ENCAMINHANDO  POR INDICAÇÃO (AUSÊNCIA DA CDA FÍSICA), QUE A DÍVIDA "
                                            u"FOI REGULARMENTE INSCRITA E QUE O TERMO DE INSCRIÇÃO CONTÉM TODOS "
                                            u"OS REQUISITOS LEGAIS."));
        // The same line object switches kind, which also shows that the list of the earlier kind
        // is replaced.
        l.escolherEspecie(IndiceDaEspecie(QStringLiteral("DMI")));
        QCOMPARE(l.declaracoes()[1], DeclaracoesIniciais()[1]);
        QVERIFY(l.declaracoes()[1].endsWith(u"OS REQUISITOS LEGAIS;"));
    }

    // The codes of acceptance and endorsement and how the panel names them.
    void aceiteEEndosso_data()
    {
        QTest::addColumn<int>("aceite");
        QTest::addColumn<int>("endosso");
        QTest::addColumn<QString>("codigoAceite");
        QTest::addColumn<QString>("codigoEndosso");
        QTest::addColumn<QString>("textoAceite");
        QTest::addColumn<QString>("textoEndosso");
        // The first two values are list indexes, the next two the codes stored for them. The plain
        // literals become QString values when streamed into QString columns.
        QTest::newRow("com aceite, mandatário") << 0 << 1 << "A" << "M" << "Aceite: Com Aceite." << "Endosso: Mandatário.";
        QTest::newRow("sem aceite, translativo") << 1 << 2 << "N" << "T" << "Aceite: Sem Aceite." << "Endosso: Translativo.";
        // Endorsement index 0 is the blank item and stores the same empty code as -1, while no
        // acceptance is stored as N.
        QTest::newRow("nenhum, em branco") << -1 << 0 << "N" << "" << "Aceite: Em branco." << "Endosso: Em branco.";
        QTest::newRow("nenhum, nenhum") << -1 << -1 << "N" << "" << "Aceite: Em branco." << "Endosso: Em branco.";
    }

    void aceiteEEndosso()
    {
        QFETCH(int, aceite);
        QFETCH(int, endosso);
        QFETCH(QString, codigoAceite);
        QFETCH(QString, codigoEndosso);
        QFETCH(QString, textoAceite);
        QFETCH(QString, textoEndosso);

        Requerimento r;
        LinhaDeTitulo l(6, r);
        // A and M are stored first, so the rows that expect N and an empty code prove that an
        // earlier choice is overwritten, not just left unset.
        l.escolherAceite(0);
        l.escolherEndosso(1);
        l.escolherAceite(aceite);
        l.escolherEndosso(endosso);
        QCOMPARE(CodigosDaLinha(r, 6).aceite, codigoAceite);
        QCOMPARE(CodigosDaLinha(r, 6).endosso, codigoEndosso);
        const Explicacao e = l.atualizar();
        QCOMPARE(e.aceite, textoAceite);
        QCOMPARE(e.endosso, textoEndosso);
    }

    // After a kind is chosen the other three lists are the user's: picking
    // one never resets the others, and passing through the kind list keeps
    // them. Only a new pick of a kind resets them again.
    void escolhasDepoisDaEspecie()
    {
        Requerimento r;
        LinhaDeTitulo l(2, r);
        // DSI opens all three lists and offers five declarations, so every later pick is allowed
        // and N differs from the default A.
        l.escolherEspecie(IndiceDaEspecie(QStringLiteral("DSI")));
        l.escolherAceite(0);
        l.escolherEndosso(2);
        l.escolherDeclaracao(IndiceDaLetra(l, u'N'));
        l.escolherAceite(1);
        QCOMPARE(CodigosDaLinha(r, 2).endosso, QStringLiteral("T"));
        QCOMPARE(CodigosDaLinha(r, 2).declara, QStringLiteral("N"));

        // Passes through the kind list without picking, then refreshes. Neither step may run the
        // reset that a pick runs.
        l.entrarNaEspecie();
        l.atualizar();
        const Codigos c = CodigosDaLinha(r, 2);
        QCOMPARE(c.especie, QStringLiteral("DSI"));
        QCOMPARE(c.aceite, QStringLiteral("N"));
        QCOMPARE(c.endosso, QStringLiteral("T"));
        QCOMPARE(c.declara, QStringLiteral("N"));
        QCOMPARE(l.aceite(), 1);
        QCOMPARE(l.endosso(), 2);
        QCOMPARE(Letras(l.declaracoes()), QStringLiteral("ATRNE"));
        // Reads the selected item by its index, so the selection must still point into the current
        // list.
        QCOMPARE(l.declaracoes()[l.declaracao()].left(1), QStringLiteral("N"));
        QVERIFY(!l.especieMudou());

        // Picking the kind already selected counts as a new pick and resets the line.
        l.escolherEspecie(l.especie());
        // Acceptance was N already, so the reset shows in the other two codes: endorsement goes
        // from T to empty and declaration from N to A.
        QCOMPARE(CodigosDaLinha(r, 2).aceite, QStringLiteral("N"));
        QCOMPARE(CodigosDaLinha(r, 2).endosso, QString());
        QCOMPARE(CodigosDaLinha(r, 2).declara, QStringLiteral("A"));
        QCOMPARE(l.endosso(), -1);
    }

    // Entering the kind list before any kind is chosen stores an empty kind
    // and leaves the other codes alone.
    void entrarSemEspecie()
    {
        Requerimento r;
        LinhaDeTitulo l(7, r);
        l.escolherAceite(0);
        // No kind is chosen yet, so T is looked up in the initial list.
        l.escolherDeclaracao(IndiceDaLetra(l, u'T'));
        l.entrarNaEspecie();
        const Codigos c = CodigosDaLinha(r, 7);
        QCOMPARE(c.especie, QString());
        QCOMPARE(c.aceite, QStringLiteral("A"));
        QCOMPARE(c.declara, QStringLiteral("T"));
        QCOMPARE(l.declaracoes(), DeclaracoesIniciais());
    }

    // LC keeps no declaration, whatever refresh runs.
    void lcSemDeclaracao()
    {
        Requerimento r;
        LinhaDeTitulo l(1, r);
        l.escolherEspecie(IndiceDaEspecie(QStringLiteral("LC")));
        // LC keeps the acceptance list open. This pick and the next call are two chances for the
        // offered A to be wrongly stored as the declaration.
        l.escolherAceite(0);
        l.entrarNaEspecie();
        QCOMPARE(l.declaracao(), -1);
        // The list still offers A; it is only left unselected and unstored.
        QCOMPARE(Letras(l.declaracoes()), QStringLiteral("A"));
        QCOMPARE(CodigosDaLinha(r, 1).declara, QString());
        QCOMPARE(CodigosDaLinha(r, 1).aceite, QStringLiteral("A"));
        QCOMPARE(l.atualizar().declaracao, QStringLiteral("Declaração: Sem declaração."));
    }

    // Before any kind the ten declarations are offered, G and the long ones
    // included; the panel shows a long text whole and once.
    void declaracoesAntesDaEspecie_data()
    {
        QTest::addColumn<QChar>("letra");
        QTest::addColumn<QString>("inicioDoTexto");
        QTest::addColumn<QString>("fimDoTexto");
        // The start and end are those of the wording after the five-character prefix, so neither
        // includes the letter.
        QTest::newRow("G") << QChar(u'G') << "PARA CDA APRESENTADA POR INDICAÇÃO PELA PGF," << "REQUISITOS LEGAIS.";
        QTest::newRow("D longa") << QChar(u'D') << "PARA DMI OU DSI SEM ACEITE," << "REQUISITOS LEGAIS;";
        QTest::newRow("R longa") << QChar(u'R') << "PARA TÍTULOS COM ENDOSSO TRANSLATIVO, ONDE" << "CONFORME O ANEXO II.";
        QTest::newRow("P longa") << QChar(u'P') << "PARA EC, SIGNIFICANDO" << "APROVADAS EM ASSEMBLÉIA GERAL;";
        QTest::newRow("A sem ponto final") << QChar(u'A') << "PARA OS DEMAIS TÍTULOS" << "DOCUMENTAÇÃO PARA PROTESTO";
    }

    void declaracoesAntesDaEspecie()
    {
        QFETCH(QChar, letra);
        QFETCH(QString, inicioDoTexto);
        QFETCH(QString, fimDoTexto);

        Requerimento r;
        LinhaDeTitulo l(5, r);
        const int i = IndiceDaLetra(l, letra);
        // Without this check, a missing letter would lead to indexing the list with -1 below.
        QVERIFY(i >= 0);
        l.escolherDeclaracao(i);
        QCOMPARE(CodigosDaLinha(r, 5).declara, QString(letra));

        const QString texto = l.declaracoes()[i].mid(5);
        QVERIFY(texto.startsWith(inicioDoTexto));
        QVERIFY(texto.endsWith(fimDoTexto));
        const QString painel = l.atualizar().declaracao;
        QCOMPARE(painel, QStringLiteral("Declaração: Código - %1 - ").arg(letra) + texto);
        // The opening words must occur exactly once, which fails if the panel repeats any part
        // that contains them.
        QCOMPARE(painel.count(inicioDoTexto), 1);
        // Only the D, R and P rows are long texts; for these the check ensures the sample really
        // exceeds 255 characters.
        if (letra != u'G' && letra != u'A')
            QVERIFY(texto.size() > 255);
    }

    // Clearing a line empties its title data but not its charges nor the
    // acceptance, endorsement and declaration codes, reopens the lists and
    // keeps the declarations of the last kind. The base value of line 5 is
    // the field spelled "valororgi5".
    void limparLinha()
    {
        Requerimento r;
        const auto campo = [](CampoLinha c, int linha) { return CampoDaLinha(c, linha); };
        for (int linha : {4, 5}) {
            r.setTexto(campo(CampoLinha::Especie, linha), QStringLiteral("DM"));
            r.setTexto(campo(CampoLinha::Numero, linha), QStringLiteral("12345"));
            r.setTexto(campo(CampoLinha::NossoNumero, linha), QStringLiteral("NN-9"));
            r.setData(campo(CampoLinha::DataEmissao, linha), QDate(2024, 1, 10));
            r.setData(campo(CampoLinha::Vencimento, linha), QDate(2024, 2, 10));
            r.setCentavos(campo(CampoLinha::ValorOriginal, linha), 10000);
            r.setCentavos(campo(CampoLinha::Valor, linha), 10550);
            r.setCentavos(campo(CampoLinha::Juros, linha), 550);
        }
        LinhaDeTitulo l(5, r);
        // CBI closes the endorsement and declaration lists and offers only C, so the reopening and
        // the kept list can both be seen after clearing.
        l.escolherEspecie(IndiceDaEspecie(QStringLiteral("CBI")));
        // Replaces the N left by the kind reset, so the A found after clearing is the user's own
        // choice.
        l.escolherAceite(0);
        QVERIFY(!l.endossoAberto() && !l.declaracaoAberta());

        l.limpar();

        for (CampoLinha c : {CampoLinha::Especie, CampoLinha::Numero, CampoLinha::NossoNumero, CampoLinha::DataEmissao,
                             CampoLinha::Vencimento, CampoLinha::ValorOriginal, CampoLinha::Valor}) {
            // Passes the field name as the message, so a failure inside the loop tells which field
            // was not cleared.
            QVERIFY2(!r.preenchido(campo(c, 5)), qPrintable(NomeDoCampo(campo(c, 5))));
            QVERIFY2(r.preenchido(campo(c, 4)), qPrintable(NomeDoCampo(campo(c, 4))));
        }
        QCOMPARE(NomeDoCampo(campo(CampoLinha::ValorOriginal, 5)), QStringLiteral("valororgi5"));
        // The optional tells an absent amount from zero; here the 550 centavos must survive the
        // clearing.
        QCOMPARE(r.centavos(campo(CampoLinha::Juros, 5)), std::optional<qint64>(550));
        const Codigos c = CodigosDaLinha(r, 5);
        QCOMPARE(c.aceite, QStringLiteral("A"));
        QCOMPARE(c.endosso, QString());
        QCOMPARE(c.declara, QStringLiteral("C"));

        // The selections are dropped while the codes A and C stay in the record, so the two views
        // differ on purpose after clearing.
        QCOMPARE(l.especie(), -1);
        QCOMPARE(l.aceite(), -1);
        QCOMPARE(l.endosso(), -1);
        QCOMPARE(l.declaracao(), -1);
        QVERIFY(l.aceiteAberto() && l.endossoAberto() && l.declaracaoAberta());
        // Clearing does not bring back the initial ten declarations, unlike a newly built line.
        QCOMPARE(Letras(l.declaracoes()), QStringLiteral("C"));

        const Explicacao e = l.atualizar();
        QCOMPARE(e.linha, QStringLiteral("Linha: 05 - Código: "));
        QCOMPARE(e.especie, QString());
        QCOMPARE(e.aceite, QStringLiteral("Aceite: Em branco."));
        QCOMPARE(e.declaracao, QStringLiteral("Declaração: Sem declaração."));
    }

    // 1 shows the warning, 0 hides it, -1 leaves it as it was.
    void avisoDeCustas_data()
    {
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QDate>("dataser");
        QTest::addColumn<QString>("convenio");
        QTest::addColumn<int>("aviso");
        // The limit is this date less one year, or less three with agreement S, and only an
        // earlier due date warns. Without agreement the limit is 15/03/2023: 14/03/2023 gives 1
        // and 15/03/2023 gives 0.
        const QDate marco(2024, 3, 15);
        // One or three years before 29/02/2024 there is no 29 February, so the limit falls on the
        // 28th: 27/02/2023 warns and 28/02/2023 does not.
        const QDate bissexto(2024, 2, 29);
        QTest::newRow("sem convênio, véspera de um ano") << "14/03/2023" << marco << "" << 1;
        QTest::newRow("sem convênio, um ano exato") << "15/03/2023" << marco << "" << 0;
        QTest::newRow("convênio N é sem convênio") << "14/03/2023" << marco << "N" << 1;
        QTest::newRow("com convênio, dentro de três anos") << "14/03/2023" << marco << "S" << 0;
        QTest::newRow("com convênio, véspera de três anos") << "14/03/2021" << marco << "S" << 1;
        QTest::newRow("com convênio, três anos exatos") << "15/03/2021" << marco << "S" << 0;
        QTest::newRow("vencimento futuro") << "15/03/2025" << marco << "" << 0;
        QTest::newRow("29/02 recua para 28/02, antes") << "27/02/2023" << bissexto << "" << 1;
        QTest::newRow("29/02 recua para 28/02, no limite") << "28/02/2023" << bissexto << "" << 0;
        QTest::newRow("29/02 com convênio, no limite") << "28/02/2021" << bissexto << "S" << 0;
        QTest::newRow("29/02 com convênio, antes") << "27/02/2021" << bissexto << "S" << 1;
        // The lower bound is exclusive: 02/01/2000 is judged and warns, while 01/01/2000 and
        // earlier give no answer.
        QTest::newRow("dia seguinte a 01/01/2000") << "02/01/2000" << marco << "" << 1;
        QTest::newRow("01/01/2000") << "01/01/2000" << marco << "" << -1;
        QTest::newRow("antes de 2000") << "31/12/1999" << marco << "" << -1;
        // Spaces stand for mask positions not yet typed. A partial date must give no answer rather
        // than be read as a shorter year.
        QTest::newRow("ano sem os dois últimos dígitos") << "14/03/20  " << marco << "" << -1;
        QTest::newRow("ano sem o último dígito") << "14/03/202 " << marco << "" << -1;
        QTest::newRow("máscara vazia (linha limpa)") << "  /  /    " << marco << "" << -1;
        QTest::newRow("texto vazio") << "" << marco << "" << -1;
        QTest::newRow("data inexistente") << "31/02/2023" << marco << "" << -1;
        QTest::newRow("dia não digitado") << "  /03/2023" << marco << "" << -1;
        // A null QDate leaves no limit to compare with, so even a complete due date gives no
        // answer.
        QTest::newRow("sem data do servidor") << "14/03/2023" << QDate() << "" << -1;
    }

    void avisoDeCustas()
    {
        QFETCH(QString, vencimento);
        QFETCH(QDate, dataser);
        QFETCH(QString, convenio);
        QFETCH(int, aviso);
        const std::optional<bool> r = AvisoDeCustas(vencimento, dataser, convenio);
        // Folds the optional into the column's int: true gives 1, false gives 0 and no value gives
        // -1, so "hide" and "leave as it was" stay distinct.
        QCOMPARE(r.has_value() ? int(*r) : -1, aviso);
    }
};

// Runs the tests under QCoreApplication, with no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstLinhaDeTitulo)
#include "tst_linha_de_titulo.moc"
