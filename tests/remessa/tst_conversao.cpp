/*
 * Checks how a protest request becomes records: first the conversion alone, through
 * ConverterRequerimento, then the accumulation in the title, header and trailer tables, through
 * GerarListagensParaArquivo. Most cases build a request with exemploRequerimento, add lines to it
 * with exemploLinha, and read the result either from the record's fields or from the 600-byte line
 * made by FormatarRegistro. Positions passed to trecho count from 1. A TabelasRemessa keeps its
 * titles between calls, so the order of conversions matters in the numbering, refusal and limit
 * cases.
 */
#include "base/erro.h"
#include "exemplos.h"
#include "remessa/core/conversao.h"
#include "remessa/core/formatador.h"
#include "remessa/core/totais.h"

#include "trecho.h"

#include <QTest>

using namespace Remessa;

class TstConversao : public QObject {
    Q_OBJECT

    static QByteArray linhaDoTitulo(const TabelasRemessa &t, int linha)
    {
        return FormatarRegistro(t.titulos.registro(linha));
    }

private slots:
    void apenasLinhasCompletas()
    {
        Requerimento req = exemploRequerimento();
        exemploLinha(req, 1, QStringLiteral("DM"), 1000, 1000);
        exemploLinha(req, 3, QStringLiteral("CH"), 3000, 3000);
        exemploLinha(req, 5, QStringLiteral("NP"), 5000, 5000);
        req.setCentavos(CampoDaLinha(CampoLinha::Valor, 5), std::nullopt); // line 5 misses its protest value

        QList<Registro> semSolidario = ConverterRequerimento(req, false, QString());
        QCOMPARE(semSolidario.size(), 2);
        QCOMPARE(semSolidario[0].texto(Transacao::NROTITUL), QStringLiteral("NF1"));
        QCOMPARE(semSolidario[1].texto(Transacao::NROTITUL), QStringLiteral("NF3"));

        // With the co-debtor flag on, the same two complete lines give 2 x 2 = 4 records.
        QList<Registro> comSolidario = ConverterRequerimento(req, true, QString());
        QCOMPARE(comSolidario.size(), 4);
        // Both debtors of one title come together, numbered 1 and 2, before the next title starts.
        // Grouping by debtor instead would give NF1, NF3, NF1, NF3 and fail here.
        const QList<std::pair<QString, qint64>> ordem{
            {QStringLiteral("NF1"), 1}, {QStringLiteral("NF1"), 2}, {QStringLiteral("NF3"), 1}, {QStringLiteral("NF3"), 2}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(comSolidario[i].texto(Transacao::NROTITUL), ordem[i].first);
            QCOMPARE(comSolidario[i].numero(Transacao::NRCONTDEV), ordem[i].second);
        }
        QCOMPARE(comSolidario[1].texto(Transacao::NMDEVEDOR), QStringLiteral("MARIA SOUZA COMERCIO"));
        // The co-debtor's record repeats the full amount of the title; it is not split between the
        // two debtors.
        QCOMPARE(comSolidario[1].numero(Transacao::SDOTIT), 1000);
    }

    // Compares one converted record piece by piece with its file line. The inputs are chosen to
    // need folding, cutting or padding, so that a slip in any of those steps shows up at a known
    // position.
    void camposDoTitulo()
    {
        Requerimento req = exemploRequerimento();
        // The two amounts and the two dates differ so that a swap is caught: 123456 must land at
        // 247 and 7 at 261, while 5 January becomes 05012024 and 1 February becomes 01022024.
        exemploLinha(req, 2, QStringLiteral("DMI"), 123456, 7, QDate(2024, 1, 5), QDate(2024, 2, 1));
        // The conversion does more than drop accents: the ampersand turns into E and the full stop
        // into a blank. In the address below, the hyphen and the slash also become blanks.
        req.setTexto(Campo::Credoratual, QStringLiteral("JOSÉ & FILHOS LTDA."));
        req.setTexto(Campo::Endecred, QStringLiteral("AÇÚCAR-BOM S/A"));
        // 92 dashes are more than twice the 45 places of the field, so this also shows that the
        // filler does not spill into the field at 65.
        req.setTexto(Campo::credendossante, QString(92, u'-'));
        req.setTexto(Campo::pracadepag, QStringLiteral("PRACA DE PAGAMENTO COM TRINTA"));

        const QByteArray l = FormatarRegistro(ConverterRequerimento(req, false, QStringLiteral("123")).first());
        // Entries are position, width and expected bytes. They follow one another without a gap
        // from 1 to 596; the last four places hold the sequence number, which is checked where the
        // tables are filled. The seven entries from 486 on are parts of a single 111-place field,
        // COMPLREG, so nothing but the conversion keeps them in their places.
        const QList<std::tuple<int, int, QByteArray>> esperado{
            {1, 1, "1"},
            {2, 3, "123"},
            {5, 15, "ARQUIVO        "},
            {20, 45, QByteArray(45, ' ')}, // the endorser's dash filler becomes blanks
            {65, 45, QByteArray("JOSE E FILHOS LTDA ").leftJustified(45)},
            {110, 14, "11222333000181"},
            {124, 45, QByteArray("ACUCAR BOM S A").leftJustified(45)},
            {169, 8, "76900000"},
            {177, 20, QByteArray("JI-PARANA").leftJustified(20)}, // as entered, folded for the file
            {197, 2, "RO"},
            {199, 15, QByteArray("NN2").leftJustified(15)},
            {214, 3, "DMI"},
            {217, 11, QByteArray("NF2").leftJustified(11)},
            {228, 8, "05012024"},
            {236, 8, "01022024"},
            {244, 3, "001"},
            {247, 14, "00000000123456"},
            {261, 14, "00000000000007"},
            {275, 20, "PRACA DE PAGAMENTO C"},
            {295, 1, "M"},
            {296, 1, "N"},
            {297, 1, "1"},
            {298, 45, QByteArray("JOAO DA SILVA").leftJustified(45)},
            {343, 3, "002"},
            {346, 14, "00012345678909"},
            {360, 11, "00000000000"},
            {371, 45, QByteArray("RUA DAS FLORES 10").leftJustified(45)},
            {416, 8, "76901000"},
            {424, 20, QByteArray("JI-PARANA").leftJustified(20)},
            {444, 2, "RO"},
            {446, 2, "00"},
            {448, 10, "0         "},
            {458, 1, " "},
            {459, 8, "00000000"},
            {467, 10, "0000000000"},
            {477, 1, "A"},
            {478, 8, "00000000"},
            {486, 2, "  "},
            {488, 20, QByteArray("JARDIM AURORA").leftJustified(20)},
            {508, 49, QByteArray(49, '0')},
            {557, 9, QByteArray(9, ' ')},
            {566, 1, " "},
            {567, 11, QByteArray(11, '0')},
            {578, 19, QByteArray(19, ' ')},
        };
        for (const auto &[posicao, largura, valor] : esperado)
            QCOMPARE(trecho(l, posicao, largura), valor);
    }

    // Qt Test runs the function of the same name without _data once per row. The creditor's
    // document is text, left-aligned with blanks, while the debtor's is a number, right-aligned
    // with zeros: 12345678909 becomes "12345678909   " in one and "00012345678909" in the other.
    void documentosDoCredorEDevedor_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QByteArray>("docsacad");
        QTest::addColumn<QByteArray>("tipo");
        QTest::addColumn<QByteArray>("nriddeved");
        QTest::newRow("cpf") << QStringLiteral("123.456.789-09") << QByteArray("12345678909   ") << QByteArray("002")
                             << QByteArray("00012345678909");
        QTest::newRow("cnpj") << QStringLiteral("12.345.678/0001-90") << QByteArray("12345678000190")
                              << QByteArray("001") << QByteArray("12345678000190");
        // The type follows the number of digits, not the validity of the document: 11 digits give
        // 002, while 12 already give 001.
        QTest::newRow("12 digitos contam como cnpj") << QStringLiteral("123456789012") << QByteArray("123456789012  ")
                                                      << QByteArray("001") << QByteArray("00123456789012");
    }

    void documentosDoCredorEDevedor()
    {
        // The names fetched here must match the column names given in the _data function, since Qt
        // looks the columns up by name at run time.
        QFETCH(QString, documento);
        QFETCH(QByteArray, docsacad);
        QFETCH(QByteArray, tipo);
        QFETCH(QByteArray, nriddeved);
        Requerimento req = exemploRequerimento();
        exemploLinha(req, 1, QStringLiteral("DM"), 100, 100);
        // The same document goes to creditor and debtor, so one row checks both ways of writing
        // it.
        req.setTexto(Campo::CNPJcred, documento);
        req.setTexto(Campo::cnpjdev1, documento);
        const QByteArray l = FormatarRegistro(ConverterRequerimento(req, false, QString()).first());
        QCOMPARE(trecho(l, 110, 14), docsacad);
        QCOMPARE(trecho(l, 343, 3), tipo);
        QCOMPARE(trecho(l, 346, 14), nriddeved);
    }

    // Follows the pieces of COMPLREG in the records of both debtors: each carries its own
    // neighbourhood, while the F at 566 comes from the request and appears in both.
    void complementoDoSolidarioEFalimentar()
    {
        Requerimento req = exemploRequerimento();
        exemploLinha(req, 1, QStringLiteral("DM"), 100, 100);
        req.setTexto(Campo::comun, QString());
        req.setTexto(Campo::falimentar, QStringLiteral("X"));
        req.setTexto(Campo::bairodev1, QStringLiteral("DOZE LETRAS"));
        req.setTexto(Campo::bairrodev2, QStringLiteral("BAIRRO SOLIDARIO COM MAIS DE VINTE"));
        const QList<Registro> rows = ConverterRequerimento(req, true, QString());
        const QByteArray principal = FormatarRegistro(rows[0]);
        const QByteArray solidario = FormatarRegistro(rows[1]);
        QCOMPARE(trecho(principal, 488, 20), QByteArray("DOZE LETRAS         "));
        // The text has 11 letters and ends at 498, so the tail of the 20-place area, 500 to 507,
        // has to be blank right up to the zeros that start at 508.
        QCOMPARE(trecho(principal, 500, 8), QByteArray(8, ' '));
        QCOMPARE(trecho(principal, 508, 49), QByteArray(49, '0'));
        QCOMPARE(trecho(principal, 566, 1), QByteArray("F"));
        // A neighbourhood longer than its 20 places never covers the zeros.
        QCOMPARE(trecho(solidario, 488, 20), QByteArray("BAIRRO SOLIDARIO COM"));
        QCOMPARE(trecho(solidario, 508, 49), QByteArray(49, '0'));
        QCOMPARE(trecho(solidario, 566, 1), QByteArray("F"));
        // The document type is worked out for the co-debtor's own document, not copied from the
        // first debtor.
        QCOMPARE(trecho(solidario, 343, 3), QByteArray("001"));
    }

    // Numbering runs over the whole file: the header is 1, the titles start at 2 and the trailer
    // comes last. Six titles therefore take 2 to 7 and the trailer 8.
    void numeracaoCabecalhoERodape()
    {
        TabelasRemessa t;
        const Sessao sessao = exemploSessao();
        for (int pedido = 0; pedido < 3; ++pedido) {
            Requerimento req = exemploRequerimento();
            exemploLinha(req, 1, QStringLiteral("DMI"), 1000, 1500);
            exemploLinha(req, 2, QStringLiteral("CH"), 2000, 2500);
            GerarListagensParaArquivo(req, false, sessao, t);
        }
        QCOMPARE(t.titulos.quantidade(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(t.titulos.registro(i).numero(Transacao::NRSEQARQ), i + 2);
        QCOMPARE(t.rodape.registro(0).numero(Rodape::NRSEQARQ), 8);

        // A deleted row leaves a gap until the next conversion, even one with no complete line.
        t.titulos.remover(2);
        // The empty request adds no title, yet the call still renumbers the remaining five and
        // rebuilds header and trailer, so the gap left by the removal closes.
        GerarListagensParaArquivo(Requerimento(), false, sessao, t);
        QCOMPARE(t.titulos.quantidade(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(t.titulos.registro(i).numero(Transacao::NRSEQARQ), i + 2);

        const QByteArray cab = FormatarRegistro(t.cabecalho.registro(0));
        QCOMPARE(trecho(cab, 1, 4), QByteArray("0000"));
        QCOMPARE(trecho(cab, 5, 40), QByteArray("Escritorio Modelo").leftJustified(40));
        QCOMPARE(trecho(cab, 45, 8), QByteArray("05032023"));
        QCOMPARE(trecho(cab, 53, 9), QByteArray("BFOSDTTPR"));
        QCOMPARE(trecho(cab, 62, 6), QByteArray("000041"));
        // Four counters of four digits: 5 records, 5 titles, 2 indications and 3 originals. The
        // row removed was the second request's DMI, which leaves two DMI and three CH.
        QCOMPARE(trecho(cab, 68, 16), QByteArray("0005000500020003"));
        QCOMPARE(trecho(cab, 84, 9), QByteArray("      043"));
        QCOMPARE(trecho(cab, 93, 250), QByteArray("1100122 0308").leftJustified(250));
        QCOMPARE(trecho(cab, 597, 4), QByteArray("0001"));

        const QByteArray rod = FormatarRegistro(t.rodape.registro(0));
        // The trailer repeats the header's places 5 to 52, after its own record type 9 and the
        // same code 000.
        QCOMPARE(trecho(rod, 1, 52), QByteArray("9000") + trecho(cab, 5, 48));
        // The checksum adds the four header counters, 5 + 5 + 2 + 3 = 15. The value sum below uses
        // the protest amounts, not the original ones: 2 x 1500 + 3 x 2500 = 10500.
        QCOMPARE(trecho(rod, 53, 5), QByteArray("00015"));
        QCOMPARE(trecho(rod, 58, 18), QByteArray("000000000000010500"));
        QCOMPARE(trecho(rod, 597, 4), QByteArray("0007"));
    }

    // A co-debtor adds a record but not a title. Records and indications are counted per record,
    // giving 2 and 2, while titles stay at 1.
    void indicacaoComSolidario()
    {
        TabelasRemessa t;
        Sessao sessao = exemploSessao();
        sessao.Codigoprinc = QStringLiteral("123");
        Requerimento req = exemploRequerimento();
        exemploLinha(req, 1, QStringLiteral("DMI"), 5000, 12345);
        GerarListagensParaArquivo(req, true, sessao, t);
        const Registro &c = t.cabecalho.registro(0);
        QCOMPARE(c.numero(Cabecalho::NROCODPOR), 123);
        QCOMPARE(c.numero(Cabecalho::QTREGREM), 2);
        QCOMPARE(c.numero(Cabecalho::QTTITREM), 1);
        QCOMPARE(c.numero(Cabecalho::QTINDREM), 2);
        QCOMPARE(c.numero(Cabecalho::QTORIREM), 0);
        QCOMPARE(c.texto(Cabecalho::COMPLREG1), QStringLiteral("1100122"));
        // 2 records + 1 title + 2 indications + 0 originals = 5. The value sum also goes by
        // record, so the single amount of 12345 counts twice and gives 24690.
        QCOMPARE(t.rodape.registro(0).numero(Rodape::SOMAQTD), 5);
        QCOMPARE(t.rodape.registro(0).numero(Rodape::SOMAVAL), 24690);
        QCOMPARE(t.titulos.registro(1).numero(Transacao::NROCODPOR), 123);
    }

    // A refused request leaves the three tables exactly as they were.
    void recusaSemMudarNada_data()
    {
        QTest::addColumn<std::optional<Campo>>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QString>("trechoDaMensagem");
        // An empty optional leaves the fields as they are, so only the amount is at fault:
        // 100000000000000 has 15 digits and the field holds 14.
        QTest::newRow("valor grande demais") << std::optional<Campo>() << QString() << qint64(100000000000000)
                                             << QStringLiteral("valor a protestar da linha 1");
        QTest::newRow("cep com letras") << std::optional(Campo::cepdev1) << QStringLiteral("7690A000") << qint64(100)
                                        << QStringLiteral("O CEP do devedor");
        // This row depends on the conversion being asked for with a co-debtor, since it is the
        // co-debtor's postal code that is emptied.
        QTest::newRow("cep do solidario vazio") << std::optional(Campo::cepdev2) << QString() << qint64(100)
                                                << QStringLiteral("O CEP do devedor solidário está vazio");
        QTest::newRow("documento grande demais") << std::optional(Campo::cnpjdev1) << QStringLiteral("123456789012345")
                                                 << qint64(100) << QStringLiteral("mais de 14 dígitos");
    }

    void recusaSemMudarNada()
    {
        using CampoMudado = std::optional<Campo>;
        QFETCH(CampoMudado, campo);
        QFETCH(QString, valor);
        QFETCH(qint64, centavos);
        QFETCH(QString, trechoDaMensagem);

        TabelasRemessa t;
        const Sessao sessao = exemploSessao();
        Requerimento primeiro = exemploRequerimento();
        exemploLinha(primeiro, 1, QStringLiteral("DM"), 100, 100);
        // An accepted request goes first, so that there is a title and a header to lose. With
        // empty tables, a refusal that wiped them would go unnoticed.
        GerarListagensParaArquivo(primeiro, false, sessao, t);
        const QList<Registro> antes = t.titulos.registros();
        const Registro cabecalho = t.cabecalho.registro(0);

        Requerimento req = exemploRequerimento();
        exemploLinha(req, 1, QStringLiteral("DM"), 100, centavos);
        if (campo)
            req.setTexto(*campo, valor);
        try {
            GerarListagensParaArquivo(req, true, sessao, t);
            // QFAIL returns from the function instead of throwing, so the catch below does not
            // swallow it.
            QFAIL("the request should have been refused");
        } catch (const Erro &e) {
            // Matching a piece of the message proves that the request was refused for the reason
            // the row sets up, and not for some other one.
            QVERIFY2(e.mensagem().contains(trechoDaMensagem), qPrintable(e.mensagem()));
        }
        QCOMPARE(t.titulos.registros(), antes);
        QVERIFY(t.cabecalho.registro(0) == cabecalho);
    }

    // The sequence number has four digits and header and trailer use two of the numbers, so the
    // limit on titles is the one that gives the trailer 9999.
    void maximoDeRegistros()
    {
        TabelasRemessa t;
        const Sessao sessao = exemploSessao();
        Requerimento req = exemploRequerimento();
        exemploLinha(req, 1, QStringLiteral("DM"), 100, 100);
        // Fills the table directly with copies of one record, leaving room for exactly two more,
        // which is far quicker than converting thousands of requests.
        t.titulos.acrescentar(QList<Registro>(MaximoDeTitulosNoArquivo - 2, ConverterRequerimento(req, false, {})[0]));

        exemploLinha(req, 2, QStringLiteral("DM"), 100, 100);
        // Two lines with a co-debtor need four places and only two are left. The request is
        // refused whole, not cut to what fits; without the co-debtor the same request fills the
        // table exactly.
        QVERIFY_THROWS_EXCEPTION(Erro, GerarListagensParaArquivo(req, true, sessao, t));
        QCOMPARE(t.titulos.quantidade(), MaximoDeTitulosNoArquivo - 2);

        GerarListagensParaArquivo(req, false, sessao, t);
        QCOMPARE(t.titulos.quantidade(), MaximoDeTitulosNoArquivo);
        QCOMPARE(t.rodape.registro(0).numero(Rodape::NRSEQARQ), 9999);
    }
};

// Runs the tests without a GUI application. The moc output has to be included after the class,
// because a Q_OBJECT class defined in a .cpp has no header for moc to process.
QTEST_GUILESS_MAIN(TstConversao)
#include "tst_conversao.moc"
