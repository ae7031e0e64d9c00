/*
 * Compares the three record layouts, field by field, with tables written out by hand. The layouts
 * store only widths, so the shared helper posicoes adds these up to get the starting positions and
 * checks them against the expected ones, together with name, type and lookup by name. The other
 * tests read lines by fixed position, so they depend on these tables being right.
 */
#include "remessa/core/layout.h"

#include <QTest>

using namespace Remessa;

// Every field's first position (1-based) and width as the notary's layout
// gives them; a slip in the field tables moves everything after it.
class TstLayout : public QObject {
    Q_OBJECT

    static void posicoes(const Layout &layout, const QList<std::tuple<const char *, int, int, Tipo>> &esperado)
    {
        // Comes first because the loop indexes esperado by the layout's own count; with a shorter
        // table it would run past the end.
        QCOMPARE(qsizetype(layout.quantidade()), esperado.size());
        int posicao = 1;
        for (int i = 0; i < layout.quantidade(); ++i) {
            const auto &[nome, inicio, largura, tipo] = esperado[i];
            QCOMPARE(layout.campos[i].nome, nome);
            // The position is the running sum of the widths before it, so a wrong width is
            // reported at its own field, before it can shift the next one.
            QCOMPARE(posicao, inicio);
            QCOMPARE(layout.campos[i].largura, largura);
            QCOMPARE(layout.campos[i].tipo, tipo);
            // The lookup must lead back to the same index. If two fields shared a name, one of
            // them would fail here.
            QCOMPARE(layout.indiceDe(QString::fromLatin1(nome)), i);
            posicao += largura;
        }
        // One past the last place: the widths must add up to exactly 600, the length of a record.
        QCOMPARE(posicao, 601);
    }

private slots:
    void cabecalho()
    {
        using enum Tipo;
        // The first 52 places have the same widths and types as in the trailer, which is what
        // allows the trailer to repeat the header's code, name and date.
        posicoes(LayoutCabecalho(),
                 {{"IDREGI", 1, 1, N},       {"NROCODPOR", 2, 3, N},   {"NMPORT", 5, 40, A},
                  {"DTMOV", 45, 8, N},       {"IDTRRE", 53, 3, A},     {"IDTRDE", 56, 3, A},
                  {"IDTRTP", 59, 3, A},      {"NRSEQREM", 62, 6, N},   {"QTREGREM", 68, 4, N},
                  {"QTTITREM", 72, 4, N},    {"QTINDREM", 76, 4, N},   {"QTORIREM", 80, 4, N},
                  {"IDAGCENT", 84, 6, A},    {"VERLAY", 90, 3, N},     {"COMPLREG1", 93, 250, A},
                  {"COMPLREG2", 343, 254, A}, {"NRSEQARQ", 597, 4, N}});
    }

    void transacao()
    {
        using enum Tipo;
        // COMPLREG is one field of 111 places here; its inner division belongs to the conversion
        // and is not part of the layout. The sequence number sits at 597 in all three layouts.
        posicoes(LayoutTransacao(),
                 {{"IDREGI", 1, 1, N},       {"NROCODPOR", 2, 3, N},   {"AGCODCED", 5, 15, A},
                  {"NMCEDFAVO", 20, 45, A},  {"NMSACVEND", 65, 45, A}, {"DOCSACAD", 110, 14, A},
                  {"ENDSACVEN", 124, 45, A}, {"CEPSACVEN", 169, 8, N}, {"CIDSACVEN", 177, 20, A},
                  {"UFSACVEN", 197, 2, A},   {"NOSSONRO", 199, 15, A}, {"ESPECTIT", 214, 3, A},
                  {"NROTITUL", 217, 11, A},  {"DTEMISS", 228, 8, N},   {"DTVCTO", 236, 8, N},
                  {"TPMOEDA", 244, 3, N},    {"VLRTIT", 247, 14, N},   {"SDOTIT", 261, 14, N},
                  {"PCAPGTO", 275, 20, A},   {"TPENDOSSO", 295, 1, A}, {"INFACEITE", 296, 1, A},
                  {"NRCONTDEV", 297, 1, N},  {"NMDEVEDOR", 298, 45, A}, {"TIPOIDEV", 343, 3, N},
                  {"NRIDDEVED", 346, 14, N}, {"DOCDEVED", 360, 11, A}, {"ENDDEVED", 371, 45, A},
                  {"CDPDEVED", 416, 8, N},   {"CIDDEVED", 424, 20, A}, {"UFDEVED", 444, 2, A},
                  {"NROCARTORI", 446, 2, N}, {"NROPROTCAR", 448, 10, A}, {"TIPOCO", 458, 1, A},
                  {"DTPROTOC", 459, 8, N},   {"VLCUSTACAR", 467, 10, N}, {"DECLPORTA", 477, 1, A},
                  {"DTOCORREN", 478, 8, N},  {"COMPLREG", 486, 111, A}, {"NRSEQARQ", 597, 4, N}});
    }

    void rodape()
    {
        using enum Tipo;
        // Ten fields; the two sums at 53 and 58 take the places where the header has its
        // transaction identifiers and the start of its counters.
        posicoes(LayoutRodape(),
                 {{"IDREGI", 1, 1, N},        {"NROCODPOR", 2, 3, N},     {"NOMEPORT", 5, 40, A},
                  {"DTMOVIM", 45, 8, N},      {"SOMAQTD", 53, 5, N},      {"SOMAVAL", 58, 18, N},
                  {"COMPLREG1", 76, 250, A},  {"COMPLREG2", 326, 250, A}, {"COMPLREG3", 576, 21, A},
                  {"NRSEQARQ", 597, 4, N}});
    }

    // NMPORT exists in the header layout, so this also shows that a lookup stays within its own
    // layout; a name not found gives -1.
    void campoDesconhecido() { QCOMPARE(LayoutTransacao().indiceDe(QStringLiteral("NMPORT")), -1); }
};

QTEST_GUILESS_MAIN(TstLayout)
#include "tst_layout.moc"
