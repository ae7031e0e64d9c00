// The intake checks of a remittance file: the files our own conversion and
// writer make are clean, and each fault injected into a copy is found alone,
// on its line, columns and field.
#include "exemplos.h"
#include "remessa/core/conversao.h"
#include "remessa/core/escritor_remessa.h"
#include "remessa/core/pastas.h"
#include "remessa/core/totais.h"
#include "remessa/core/verificacao_do_arquivo.h"

#include <QFile>
#include <QTest>
#include <functional>

using namespace Remessa;

namespace {

// The file of these requests as the conclusion writes it, and its name.
struct Arquivo {
    // The check reads the name as well as the bytes: the code and date in it must agree with the
    // header, so a fault can be injected into either member.
    QString nome;
    QByteArray bytes;
};

// Each request with whether its co-debtor goes into the file.
Arquivo escrever(const QList<std::pair<Requerimento, bool>> &requerimentos, const Sessao &sessao)
{
    TabelasRemessa tabelas;
    QList<Registro> titulos;
    for (const auto &[r, comSolidario] : requerimentos)
        titulos += ConverterRequerimento(r, comSolidario, sessao.Codigoprinc);
    // Order matters here: the titles go into the tables first, the next call works on those same
    // tables with an empty request, and the writer reads them last.
    tabelas.titulos.acrescentar(std::move(titulos));
    GerarListagensParaArquivo(Requerimento(), false, sessao, tabelas);
    // With the example session the name is B0000503.231: code 000, then 0503 for 5 March, 23 for
    // the year and 1 for seqarq.
    return {NomeArquivoRemessa(sessao.Codigoprinc, sessao.Dataser, sessao.seqarq), GerarArquivoRemessa(tabelas)};
}

// Two requests: an indication with a co-debtor (CPF debtor, CNPJ co-debtor)
// and two originals without one. Lines: header, 4 titles, trailer.
Arquivo exemplo()
{
    Requerimento comCodevedor = exemploRequerimento();
    exemploLinha(comCodevedor, 1, QStringLiteral("DMI"), 123456, 123456);
    Requerimento sozinho = exemploRequerimento();
    // The two amounts differ on purpose: the trailer's total takes the second one, 4000, so a sum
    // over the first would show up as a difference.
    exemploLinha(sozinho, 1, QStringLiteral("DM"), 5000, 4000);
    exemploLinha(sozinho, 2, QStringLiteral("CH"), 700, 700);
    return escrever({{comCodevedor, true}, {sozinho, false}}, exemploSessao());
}

// `texto` over the bytes of line `linha` (1-based) from column `coluna`.
void substituir(QByteArray &arquivo, int linha, int coluna, QByteArrayView texto)
{
    const qsizetype inicio = qsizetype(linha - 1) * (TamanhoDoRegistro + 2) + coluna - 1;
    arquivo.replace(inicio, texto.size(), texto.toByteArray());
}

// Tests compare this text with an empty string instead of checking the list's size, so a failure
// prints the problems themselves.
QString descrever(const QList<Problema> &problemas)
{
    return TextoDosProblemas(problemas);
}

} // namespace

using Estrago = std::function<void(Arquivo &)>;
// Lets a std::function travel through the test table, whose cells Qt keeps by meta-type. The macro
// specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Estrago)

class TstVerificacaoDoArquivo : public QObject {
    Q_OBJECT

private slots:
    // What our conversion and writer make passes, with and without a main
    // presenter code, and so does the reference file of the layout.
    void arquivosNossosSemProblemas()
    {
        const Arquivo a = exemplo();
        QCOMPARE(a.nome, QStringLiteral("B0000503.231"));
        QCOMPARE(descrever(VerificarArquivoDeRemessa(a.nome, a.bytes)), QString());

        Sessao principal = exemploSessao();
        // A code and a sequence other than the example's must show up both in the name, as 123 and
        // the final 7, and in records that still agree with it.
        principal.Codigoprinc = QStringLiteral("123");
        principal.seqarq = 7;
        Requerimento r = exemploRequerimento();
        exemploLinha(r, 1, QStringLiteral("CBI"), 99, 99);
        const Arquivo comCodigo = escrever({{r, false}}, principal);
        QCOMPARE(comCodigo.nome, QStringLiteral("B1230503.237"));
        QCOMPARE(descrever(VerificarArquivoDeRemessa(comCodigo.nome, comCodigo.bytes)), QString());

        QFile referencia(QStringLiteral(VORTELAN_FIXTURES "/B0000503.231"));
        QVERIFY(referencia.open(QIODevice::ReadOnly));
        QCOMPARE(descrever(VerificarArquivoDeRemessa(QStringLiteral("B0000503.231"), referencia.readAll())), QString());
    }

    // One fault a copy: found alone, where it is.
    void umEstragoPorArquivo_data()
    {
        QTest::addColumn<Estrago>("estrago");
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("ate");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("aviso");
        // The inner lambda copies line, column and text because it runs later, in the test
        // function, after this one has returned. The length of the text decides how many columns
        // are overwritten.
        const auto em = [](int linha, int coluna, QByteArray texto) {
            return Estrago([=](Arquivo &a) { substituir(a.bytes, linha, coluna, texto); });
        };
        // The name
        QTest::newRow("nome fora da forma") << Estrago([](Arquivo &a) { a.nome = QStringLiteral("remessa.txt"); }) << 0 << 0
                                            << 0 << "nome do arquivo" << false;
        // Only the name changes, yet the problem is expected at the header's code. Titles and
        // trailer still carry 000 like the header and must not be reported too.
        QTest::newRow("código do nome") << Estrago([](Arquivo &a) { a.nome = QStringLiteral("B1230503.231"); }) << 1 << 2 << 4
                                        << "NROCODPOR" << false;
        QTest::newRow("data do nome") << Estrago([](Arquivo &a) { a.nome = QStringLiteral("B0000603.231"); }) << 1 << 45
                                      << 52 << "DTMOV" << false;
        // Framing
        QTest::newRow("linha curta") << Estrago([](Arquivo &a) { a.bytes.remove(602 + 500, 1); }) << 2 << 1 << 599
                                     << "tamanho da linha" << false;
        QTest::newRow("LF sem CR") << Estrago([](Arquivo &a) { a.bytes.remove(2 * 602 - 2, 1); }) << 2 << 601 << 601
                                   << "fim de linha" << false;
        QTest::newRow("sobra depois do fim") << Estrago([](Arquivo &a) { a.bytes += "FIM"; }) << 0 << 0 << 0
                                             << "fim do arquivo" << false;
        QTest::newRow("acento") << em(3, 300, "\xC3") << 3 << 300 << 300 << "caracteres" << false;
        QTest::newRow("tabulação") << em(1, 10, "\t") << 1 << 10 << 10 << "caracteres" << false;
        // Order
        QTest::newRow("cabeçalho de outro tipo") << em(1, 1, "5") << 1 << 1 << 1 << "IDREGI" << false;
        QTest::newRow("título de outro tipo") << em(3, 1, "0") << 3 << 1 << 1 << "IDREGI" << false;
        QTest::newRow("rodapé de outro tipo") << em(6, 1, "1") << 6 << 1 << 1 << "IDREGI" << false;
        // Keeps the header and its line end only. The header still announces 4 records, but the
        // absent trailer must be the only problem.
        QTest::newRow("só o cabeçalho") << Estrago([](Arquivo &a) { a.bytes.truncate(602); }) << 0 << 0 << 0 << "rodapé"
                                        << false;
        // Header
        QTest::newRow("identificador BFO") << em(1, 53, "BFX") << 1 << 53 << 55 << "IDTRRE" << false;
        QTest::newRow("identificador SDT") << em(1, 56, "SDX") << 1 << 56 << 58 << "IDTRDE" << false;
        QTest::newRow("identificador TPR") << em(1, 59, "TPX") << 1 << 59 << 61 << "IDTRTP" << false;
        QTest::newRow("versão do leiaute") << em(1, 90, "042") << 1 << 90 << 92 << "VERLAY" << false;
        QTest::newRow("sequência do cabeçalho") << em(1, 597, "0002") << 1 << 597 << 600 << "NRSEQARQ" << false;
        QTest::newRow("número não numérico") << em(1, 62, "00004A") << 1 << 62 << 67 << "NRSEQREM" << false;
        // Dates are ddmmaaaa, so this is month 13. The name and the trailer now differ from the
        // header as well, and that must not be reported again.
        QTest::newRow("data do movimento") << em(1, 45, "05132023") << 1 << 45 << 52 << "DTMOV" << false;
        // Each wrong count must be reported at its own header field alone, not once more through
        // the trailer's sum of quantities.
        QTest::newRow("quantidade de registros") << em(1, 68, "0005") << 1 << 68 << 71 << "QTREGREM" << false;
        QTest::newRow("quantidade de títulos") << em(1, 72, "0004") << 1 << 72 << 75 << "QTTITREM" << false;
        // One title is an indication, but 1 is still wrong, since its co-debtor's record counts
        // too.
        QTest::newRow("quantidade de indicações") << em(1, 76, "0001") << 1 << 76 << 79 << "QTINDREM" << false;
        QTest::newRow("quantidade de originais") << em(1, 80, "0003") << 1 << 80 << 83 << "QTORIREM" << false;
        // Titles (line 2: DMI main debtor, CPF; 3: its co-debtor, CNPJ; 4: DM; 5: CH)
        QTest::newRow("vencimento impossível") << em(4, 236, "30022024") << 4 << 236 << 243 << "DTVCTO" << false;
        QTest::newRow("emissão impossível") << em(4, 228, "00012024") << 4 << 228 << 235 << "DTEMISS" << false;
        // Each date is valid by itself, so the problem covers both neighbouring fields, 228-235
        // and 236-243.
        QTest::newRow("emissão depois do vencimento") << em(4, 228, "02022024") << 4 << 228 << 243 << "DTEMISS/DTVCTO"
                                                      << false;
        QTest::newRow("tipo de documento desconhecido") << em(2, 343, "003") << 2 << 343 << 345 << "TIPOIDEV" << false;
        QTest::newRow("CPF com CNPJ") << em(3, 343, "002") << 3 << 343 << 359 << "TIPOIDEV/NRIDDEVED" << false;
        // A wrong check digit is only a warning, unlike the other faults in this table. One digit
        // changes, but the whole number field is reported.
        QTest::newRow("dígito do CPF") << em(2, 359, "8") << 2 << 346 << 359 << "NRIDDEVED" << true;
        QTest::newRow("dígito do CNPJ") << em(3, 359, "2") << 3 << 346 << 359 << "NRIDDEVED" << true;
        QTest::newRow("UF do devedor") << em(4, 444, "XX") << 4 << 444 << 445 << "UFDEVED" << false;
        QTest::newRow("UF do credor") << em(4, 197, "R0") << 4 << 197 << 198 << "UFSACVEN" << false;
        QTest::newRow("CEP vazio") << em(5, 416, "00000000") << 5 << 416 << 423 << "CDPDEVED" << false;
        QTest::newRow("CEP com letra") << em(5, 416, "7690100X") << 5 << 416 << 423 << "CDPDEVED" << false;
        QTest::newRow("espécie desconhecida") << em(4, 214, "ZZ ") << 4 << 214 << 216 << "ESPECTIT" << false;
        QTest::newRow("sequência do título") << em(5, 597, "0006") << 5 << 597 << 600 << "NRSEQARQ" << false;
        QTest::newRow("código do título") << em(4, 2, "001") << 4 << 2 << 4 << "NROCODPOR" << false;
        QTest::newRow("devedor 3") << em(3, 297, "3") << 3 << 297 << 297 << "NRCONTDEV" << false;
        QTest::newRow("valor não numérico") << em(5, 247, "0000000000070X") << 5 << 247 << 260 << "VLRTIT" << false;
        // Trailer
        QTest::newRow("código do rodapé") << em(6, 2, "001") << 6 << 2 << 4 << "NROCODPOR" << false;
        QTest::newRow("data do rodapé") << em(6, 45, "06032023") << 6 << 45 << 52 << "DTMOVIM" << false;
        QTest::newRow("soma das quantidades") << em(6, 53, "00012") << 6 << 53 << 57 << "SOMAQTD" << false;
        // The right total is 123456 twice, for debtor and co-debtor, plus 4000 and 700: 251612.
        // The injected value is one more.
        QTest::newRow("soma dos valores") << em(6, 58, "000000000000251613") << 6 << 58 << 75 << "SOMAVAL" << false;
        QTest::newRow("sequência do rodapé") << em(6, 597, "0007") << 6 << 597 << 600 << "NRSEQARQ" << false;
    }

    void umEstragoPorArquivo()
    {
        QFETCH(Estrago, estrago);
        QFETCH(int, linha);
        QFETCH(int, de);
        QFETCH(int, ate);
        QFETCH(QString, campo);
        QFETCH(bool, aviso);
        // A fresh file for each row, so faults never add up.
        Arquivo a = exemplo();
        estrago(a);
        const QList<Problema> problemas = VerificarArquivoDeRemessa(a.nome, a.bytes);
        QVERIFY2(problemas.size() == 1, qPrintable(descrever(problemas)));
        const Problema &p = problemas.first();
        QCOMPARE(p.linha, linha);
        QCOMPARE(p.colunaInicial, de);
        QCOMPARE(p.colunaFinal, ate);
        QCOMPARE(p.campo, campo);
        QCOMPARE(p.gravidade, aviso ? Gravidade::Aviso : Gravidade::Erro);
        // A warning alone must not make the file count as having errors.
        QCOMPARE(TemErros(problemas), !aviso);
        QVERIFY(!p.encontrado.isEmpty() && !p.esperado.isEmpty());
    }

    // The words of one problem, as the list, the clipboard and the admin tool show it.
    void textoDoProblema()
    {
        Arquivo a = exemplo();
        substituir(a.bytes, 4, 236, "30022024");
        QCOMPARE(VerificarArquivoDeRemessa(a.nome, a.bytes).first().texto(),
                 QStringLiteral("erro: linha 4, colunas 236-243 (DTVCTO): encontrado \"30022024\"; esperado uma data "
                                "válida (ddmmaaaa)"));
        // Empty content must still give a problem, otherwise first() would have nothing to return.
        QCOMPARE(VerificarArquivoDeRemessa(a.nome, QByteArray()).first().campo, QStringLiteral("conteúdo"));
    }

    // The largest file, 9 997 titles, with one fault on its last title.
    void arquivoMaiorComUmEstragoNoFim()
    {
        QList<std::pair<Requerimento, bool>> lista;
        int registros = 0;
        // No co-debtors here, so each filled line is one record. The inner loop also watches the
        // limit, so the last request may be only partly filled.
        for (int n = 0; registros < MaximoDeTitulosNoArquivo; ++n) {
            Requerimento req = exemploRequerimento();
            for (int k = 1; k <= NumeroDeLinhas && registros < MaximoDeTitulosNoArquivo; ++k, ++registros)
                exemploLinha(req, k, k % 2 ? QStringLiteral("DMI") : QStringLiteral("DM"), 100000 + n, 123456 + k);
            lista.append({req, false});
        }
        Arquivo a = escrever(lista, exemploSessao());
        const int linhas = int(a.bytes.size() / 602);
        // Header and trailer bring 9 997 titles to 9 999 lines, the highest number the four-column
        // sequence can hold.
        QCOMPARE(linhas, MaximoDeTitulosNoArquivo + 2);
        QCOMPARE(descrever(VerificarArquivoDeRemessa(a.nome, a.bytes)), QString());
        // The trailer is the last line, so the last title is the one before it.
        substituir(a.bytes, linhas - 1, 444, "ZZ");
        const QList<Problema> problemas = VerificarArquivoDeRemessa(a.nome, a.bytes);
        QVERIFY2(problemas.size() == 1, qPrintable(descrever(problemas)));
        QCOMPARE(problemas.first().linha, linhas - 1);
        QCOMPARE(problemas.first().campo, QStringLiteral("UFDEVED"));
    }
};

QTEST_APPLESS_MAIN(TstVerificacaoDoArquivo)
#include "tst_verificacao_do_arquivo.moc"
