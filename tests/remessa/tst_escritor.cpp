/*
 * Checks the finished remittance file as bytes, independently of the tables it came from.
 * GerarListagensParaArquivo fills the tables, GerarArquivoRemessa turns them into the file,
 * linhasDoArquivo checks the framing and splits it, and conferirTotais recomputes the header and
 * trailer figures from the transaction lines. One case uses a single title with known figures;
 * another pushes 300 random requests through the same tables and checks the one file that results.
 */
#include "base/erro.h"
#include "exemplos.h"
#include "remessa/core/escritor_remessa.h"

#include <QRandomGenerator>
#include "trecho.h"

#include <QTest>

using namespace Remessa;

namespace {

// Reads a numeric field by its 1-based position. Text that is not a number gives -1, which cannot
// equal the counts and sequence numbers it is compared with, so a malformed field fails the
// comparison.
qint64 numero(const QByteArray &linha, int posicao, int largura)
{
    bool ok = false;
    const qint64 n = trecho(linha, posicao, largura).toLongLong(&ok);
    return ok ? n : -1;
}

// Splits the file into its records, checking the framing: 600 printable ASCII
// bytes, then CR LF, for every line including the last.
QList<QByteArray> linhasDoArquivo(const QByteArray &arquivo)
{
    // A framing error yields an empty list and a warning. Callers must therefore check the number
    // of lines before they index into the result.
    QList<QByteArray> linhas;
    if (arquivo.size() % 602 != 0) {
        qWarning("file size %lld is not a multiple of 602", qlonglong(arquivo.size()));
        return {};
    }
    for (qsizetype i = 0; i < arquivo.size(); i += 602) {
        const QByteArray linha = arquivo.mid(i, 600);
        for (char c : linha) {
            // Where char is signed, bytes from 128 up are negative and fall under the first test;
            // where it is unsigned, the second catches them. A stray CR or LF inside a record is
            // below 32 and is caught too.
            if (c < 32 || c > 126) {
                qWarning("byte %d outside printable ASCII in line %lld", int(uchar(c)), qlonglong(i / 602 + 1));
                return {};
            }
        }
        if (arquivo.mid(i + 600, 2) != "\r\n") {
            qWarning("line %lld does not end with CR LF", qlonglong(i / 602 + 1));
            return {};
        }
        linhas.append(linha);
    }
    return linhas;
}

// Checks what the header and trailer say against the transaction lines
// themselves, reading only the bytes of the file.
void conferirTotais(const QList<QByteArray> &linhas)
{
    // QVERIFY and QCOMPARE only return from this function, which is why it must return void; the
    // test is marked as failed but its caller goes on.
    QVERIFY(linhas.size() >= 2);
    const QByteArray &cab = linhas.first();
    const QByteArray &rod = linhas.last();
    const qint64 n = linhas.size() - 2;
    // The sum cannot overflow: four-digit sequence numbers allow at most 9997 titles of 14 digits
    // each, which stays below 10^18 and so also fits the trailer's 18 places.
    qint64 titulos = 0, indicacoes = 0, soma = 0;
    for (qsizetype i = 1; i <= n; ++i) {
        const QByteArray &l = linhas[i];
        QCOMPARE(l.at(0), '1');
        QCOMPARE(numero(l, 597, 4), i + 1);
        // at() counts from 0, so this is position 297, the debtor number. Only the first debtor's
        // record counts as a title; a co-debtor's record has 2 there.
        if (l.at(296) == '1')
            ++titulos;
        const QByteArray especie = trecho(l, 214, 3);
        if (especie == "DMI" || especie == "DRI" || especie == "CBI")
            ++indicacoes;
        soma += numero(l, 261, 14);
        QCOMPARE(trecho(l, 2, 3), trecho(cab, 2, 3));
    }
    QCOMPARE(cab.at(0), '0');
    QCOMPARE(numero(cab, 597, 4), 1);
    QCOMPARE(numero(cab, 68, 4), n);
    QCOMPARE(numero(cab, 72, 4), titulos);
    QCOMPARE(numero(cab, 76, 4), indicacoes);
    QCOMPARE(numero(cab, 80, 4), n - indicacoes);
    QCOMPARE(rod.at(0), '9');
    QCOMPARE(trecho(rod, 2, 51), trecho(cab, 2, 51));
    // Records, titles, indications and originals added together. Indications and originals always
    // make up n, which leaves n + titles + n; for one title without a co-debtor, 1 + 1 + 1 = 3.
    QCOMPARE(numero(rod, 53, 5), n + titulos + n);
    QCOMPARE(numero(rod, 58, 18), soma);
    QCOMPARE(numero(rod, 597, 4), n + 2);
}

// Picks a range first and then a character in it, so that small ranges such as the control
// characters turn up as often as the large ones.
QString textoAleatorio(QRandomGenerator &g)
{
    static const QList<std::pair<char32_t, char32_t>> faixas{
        {0x20, 0x7E},     // ASCII
        {0x00, 0x1F},     // control characters
        {0x7F, 0x9F},     // DEL and C1 controls
        {0xA0, 0xFF},     // Latin-1
        {0x100, 0x24F},   // Latin Extended
        {0x300, 0x36F},   // combining marks
        {0x1E00, 0x1EFF}, // Latin Extended Additional
        {0x2000, 0x206F}, // punctuation, quotes, invisible marks
        {0x4E00, 0x4FFF}, // CJK
        {0xD800, 0xDFFF}, // lone surrogates
        {0x1F300, 0x1FAFF}, // emoji
    };
    QString s;
    const int tamanho = g.bounded(0, 130);
    for (int i = 0; i < tamanho; ++i) {
        const auto [de, ate] = faixas[g.bounded(int(faixas.size()))];
        // The upper bound of bounded() is exclusive, so the + 1 keeps the last character of the
        // range reachable: for ASCII, 95 values from 0x20 to 0x7E.
        const char32_t c = de + g.bounded(int(ate - de + 1));
        // Characters above 0xFFFF need two UTF-16 units. The rest go in as a single unit, which is
        // what lets lone surrogates into the text.
        if (c > 0xFFFF) {
            const char32_t cs[] = {c};
            s += QString::fromUcs4(cs, 1);
        } else {
            s += QChar(char16_t(c));
        }
    }
    return s;
}

} // namespace

class TstEscritor : public QObject {
    Q_OBJECT

private slots:
    void umTituloSemSolidario()
    {
        TabelasRemessa t;
        Requerimento req = exemploRequerimento();
        exemploLinha(req, 1, QStringLiteral("DM"), 123456, 123456);
        GerarListagensParaArquivo(req, false, exemploSessao(), t);
        const QList<QByteArray> linhas = linhasDoArquivo(GerarArquivoRemessa(t));
        // Must come before the indexing below, since a framing error would leave the list empty.
        QCOMPARE(linhas.size(), 3);
        conferirTotais(linhas);
        // 1 record, 1 title, 0 indications and 1 original, because DM is not one of the indication
        // kinds.
        QCOMPARE(trecho(linhas[0], 68, 16), QByteArray("0001000100000001"));
        QCOMPARE(trecho(linhas[2], 53, 5), QByteArray("00003"));
        QCOMPARE(trecho(linhas[2], 597, 4), QByteArray("0003"));
        // The presenter account's city keeps its accent on the form; the file does not.
        QCOMPARE(trecho(linhas[1], 177, 20), QByteArray("JI-PARANA           "));
    }

    // Tables that never went through a conversion have no header or trailer, and the writer throws
    // instead of producing an empty file.
    void semConversaoNaoHaArquivo()
    {
        TabelasRemessa t;
        QVERIFY_THROWS_EXCEPTION(Erro, GerarArquivoRemessa(t));
    }

    // Any text in any field of the request gives either a well-formed file or
    // a clear refusal that leaves the tables as they were.
    void textosAleatoriosEmTodosOsCampos()
    {
        // A fixed seed makes every run draw the same values. An extra draw anywhere shifts all
        // that follow, and with them the accepted and refused counts.
        const quint32 semente = 20261214;
        QRandomGenerator g(semente);
        TabelasRemessa t;
        Sessao sessao = exemploSessao();
        sessao.apresnm = textoAleatorio(g);
        sessao.codpraca = textoAleatorio(g);
        int aceitos = 0, recusados = 0;
        for (int pedido = 0; pedido < 300; ++pedido) {
            Requerimento req;
            for (const DefinicaoCampo &c : CamposDoRequerimento()) {
                if (c.tipo == TipoCampo::Texto)
                    req.setTexto(c.campo, textoAleatorio(g));
            }
            // Mostly keep the fields the file reads as numbers valid, so that
            // most requests reach the file.
            if (g.bounded(10) < 8) {
                for (Campo campo : {Campo::cepcred, Campo::cepdev1, Campo::cepdev2})
                    req.setTexto(campo, QString::number(g.bounded(100000000)));
                req.setTexto(Campo::cnpjdev1, QStringLiteral("123.456.789-09"));
                req.setTexto(Campo::cnpjdev2, QStringLiteral("11.444.777/0001-61"));
            }
            for (int k = 1; k <= NumeroDeLinhas; ++k) {
                if (g.bounded(3) == 0)
                    continue;
                // Half of the filled lines get a known kind, so that both indications and
                // originals occur; the others keep the random text set above.
                if (g.bounded(2))
                    req.setTexto(CampoDaLinha(CampoLinha::Especie, k),
                                 QStringList{"DMI", "DRI", "CBI", "DM", "CH"}[g.bounded(5)]);
                req.setData(CampoDaLinha(CampoLinha::DataEmissao, k), QDate(2020, 1, 1).addDays(g.bounded(3000)));
                req.setData(CampoDaLinha(CampoLinha::Vencimento, k), QDate(2020, 1, 1).addDays(g.bounded(3000)));
                // The bound is exclusive, so the largest amount is 99999999999999, the most that
                // 14 places hold. Amounts alone therefore never cause a refusal here.
                req.setCentavos(CampoDaLinha(CampoLinha::ValorOriginal, k), g.bounded(Q_INT64_C(100000000000000)));
                req.setCentavos(CampoDaLinha(CampoLinha::Valor, k), g.bounded(Q_INT64_C(100000000000000)));
            }
            const QList<Registro> antes = t.titulos.registros();
            try {
                GerarListagensParaArquivo(req, g.bounded(2), sessao, t);
                ++aceitos;
            } catch (const Erro &e) {
                ++recusados;
                QVERIFY(!e.mensagem().isEmpty());
                // The snapshot is taken anew for each request, so a refusal is compared with the
                // titles accepted up to then.
                QCOMPARE(t.titulos.registros(), antes);
            }
        }
        qInfo("seed %u: %d requests accepted, %d refused, %d records", semente, aceitos, recusados,
              t.titulos.quantidade());
        // Guards the test itself: if nearly all requests were refused, or nearly none, one of the
        // two outcomes would hardly be exercised.
        QVERIFY(aceitos > 100);
        QVERIFY(recusados > 10);

        const QList<QByteArray> linhas = linhasDoArquivo(GerarArquivoRemessa(t));
        QCOMPARE(linhas.size(), t.titulos.quantidade() + 2);
        conferirTotais(linhas);
    }
};

QTEST_GUILESS_MAIN(TstEscritor)
#include "tst_escritor.moc"
