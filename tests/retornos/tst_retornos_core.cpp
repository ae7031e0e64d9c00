/*
 * Checks how stored rows are parsed, exported to CSV, filtered, searched, shown, reported as PDF
 * and summed by situation. The rows are built in memory by linha, and the export, search, report
 * and summary take the whole list plus a list of row indices, so the tests can vary which rows
 * count and in what order. Conversions are checked one column at a time through valorCsv, while
 * the files are read back from a temporary folder. The report test also needs the pdftotext
 * program to turn the PDF into text.
 */
#include "funcoes/codigos.h"
#include "retornos/core/exportacao_de_retornos.h"
#include "retornos/core/filtro_de_retornos.h"
#include "processo.h"
#include "reports/core/saida_pdf.h"
#include "retornos/core/relatorio_de_retornos.h"
#include "retornos/core/resumo_de_retornos.h"
#include "retornos/core/vista_do_retorno.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Retornos;

namespace {

// Fields left out of `valores` are never set on the row, which is how the tests express an absent
// value.
Retorno linha(std::initializer_list<std::pair<Campo, QString>> valores)
{
    Retorno r;
    for (const auto &[campo, valor] : valores)
        r.setTexto(campo, valor);
    return r;
}

// The n-th value (1-based) of an export line.
QString valorCsv(const Retorno &r, int n)
{
    // The split cuts at every semicolon, even one inside quotes. Past the last piece value() gives
    // an empty string instead of failing.
    return LinhaCsv(r).split(u';').value(n - 1);
}

} // namespace

// QtTest finds the tests among the private slots. A slot ending in _data fills the table for the
// slot with the rest of its name, so the two must be renamed together.
class TstRetornosCore : public QObject {
    Q_OBJECT

private slots:
    void formasArmazenadas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("centavos"); // -1: refused
        QTest::newRow("centavos") << "1234.56" << qint64(123456);
        QTest::newRow("um decimal") << "1234.5" << qint64(123450);
        QTest::newRow("inteiro") << "7" << qint64(700);
        // The sign must survive a whole part of zero: "-0" read as an integer would lose it and
        // give 7.
        QTest::newRow("negativo") << "-0.07" << qint64(-7);
        // This many centavos does not fit in 32 bits, so the amount has to stay in qint64 all the
        // way.
        QTest::newRow("enorme") << "9999999999999.99" << qint64(999999999999999);
        QTest::newRow("virgula") << "12,50" << qint64(-1);
        // A third decimal is refused, neither rounded to 200 nor cut to 199.
        QTest::newRow("tres decimais") << "1.999" << qint64(-1);
        QTest::newRow("milhar") << "1.234.56" << qint64(-1);
        QTest::newRow("vazio") << "" << qint64(-1);
    }

    void formasArmazenadas()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, centavos);
        const std::optional<qint64> lido = CentavosArmazenados(texto);
        // No table row may use -0.01: its value of -1 centavo would equal the mark for a refused
        // text.
        QCOMPARE(lido.value_or(-1), centavos);
        // The round trip compares numbers, not spellings: "1234.5" may be written back differently
        // but must read as 123450 again.
        if (lido)
            QCOMPARE(CentavosArmazenados(TextoArmazenadoDeCentavos(*lido)), lido);
        QCOMPARE(DataArmazenada(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
        QVERIFY(!DataArmazenada(QStringLiteral("29/02/2024")).isValid());
    }

    // Each conversion of the export, on the column it touches.
    void conversoesDaExportacao_data()
    {
        QTest::addColumn<Retorno>("r");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("esperado");
        const QString motivo03 = Funcoes::TextoIrregularidade(QStringLiteral("03"));
        const QString motivo15 = Funcoes::TextoIrregularidade(QStringLiteral("15"));
        // An unknown code with an empty text would make the expected value below meaningless, so
        // both reasons must exist.
        QVERIFY(!motivo03.isEmpty() && !motivo15.isEmpty());
        // The codes are read two digits at a time: "0315" gives 03 and 15, joined by " - " after a
        // single prefix.
        QTest::newRow("devolvido com 03 e 15")
            << linha({{Campo::Situacao, "DEVOLVIDO SEM CUSTAS"}, {Campo::OutrasInf, "0315"}}) << 25
            << QStringLiteral("Motivo da devolução: ") + motivo03 + QStringLiteral(" - ") + motivo15;
        QTest::newRow("mesmos codigos, outra situacao")
            << linha({{Campo::Situacao, "PAGO"}, {Campo::OutrasInf, "0315"}}) << 25 << "0315";
        // An "S" in prov86 wins over the "*" that alone would give SIM.
        QTest::newRow("convenio com prov 86") << linha({{Campo::Convenio, "*"}, {Campo::prov86, "S"}}) << 4 << "Prov. 86";
        QTest::newRow("convenio") << linha({{Campo::Convenio, "*"}}) << 4 << "SIM";
        QTest::newRow("me/epp") << linha({{Campo::Convenio, "#"}}) << 4 << "ME/EPP";
        QTest::newRow("com custas") << linha({}) << 4 << "NÃO";
        QTest::newRow("cnpj pontuado")
            << linha({{Campo::cnpjcredor, "12.345.678/0001-95"}}) << 10 << "12.345.678/0001-95";
        QTest::newRow("cpf so digitos") << linha({{Campo::cnpjcredor, "52998224725"}}) << 10 << "529.982.247-25";
        // Thirteen digits fit neither a CPF (11) nor a CNPJ (14), so the value goes out without
        // punctuation.
        QTest::newRow("13 digitos") << linha({{Campo::cnpjcredor, "1234567890123"}}) << 10 << "1234567890123";
        QTest::newRow("diligencia 25") << linha({{Campo::Diligencia, "25"}}) << 12 << "URBANA";
        QTest::newRow("diligencia desconhecida") << linha({{Campo::Diligencia, "99"}}) << 12 << "";
        QTest::newRow("valor com centavos") << linha({{Campo::ValorProt, "1234.56"}}) << 23 << "1234,56";
        // The decimal point becomes a comma and a trailing zero is dropped: 1234.50 gives 1234,5.
        QTest::newRow("valor com um decimal") << linha({{Campo::ValorOrig, "1234.50"}}) << 22 << "1234,5";
        QTest::newRow("data") << linha({{Campo::Vencimento, "2024-03-05"}}) << 21 << "05/03/2024";
        // The export wraps this name in quotes, and valorCsv cuts at the semicolon inside them, so
        // piece 7 is only the opening quote and the A.
        QTest::newRow("separador no nome") << linha({{Campo::Devedor, "A; B \"C\""}}) << 7 << "\"A";
    }

    void conversoesDaExportacao()
    {
        QFETCH(Retorno, r);
        QFETCH(int, coluna);
        QFETCH(QString, esperado);
        QCOMPARE(valorCsv(r, coluna), esperado);
        // Always 26 values, the last one empty, whatever the row holds.
        if (!QTest::currentDataTag() || QByteArray(QTest::currentDataTag()) != "separador no nome") {
            // The name with a separator is left out because its inner semicolon adds one more
            // piece to the split.
            QCOMPARE(LinhaCsv(r).split(u';').size(), 26);
            QVERIFY(LinhaCsv(r).endsWith(u';'));
        }
    }

    // An unreadable field must show the mark both in the export and on screen, not pass for an
    // empty one, and the row's other fields keep their values.
    void ilegivelMarcado()
    {
        Retorno r = linha({{Campo::Protocolo, "P1"}});
        r.marcarIlegivel(Campo::Devedor);
        QCOMPARE(valorCsv(r, 7), MarcaDeIlegivel());
        QCOMPARE(TextoParaMostrar(r, Campo::Devedor), MarcaDeIlegivel());
        QCOMPARE(valorCsv(r, 1), QStringLiteral("P1"));
    }

    // UTF-16 LE without a byte-order mark, CR LF after every line; with no
    // rows, the header alone.
    void arquivoCsv()
    {
        QTemporaryDir pasta;
        const QList<Retorno> todas{linha({{Campo::Protocolo, "1"}, {Campo::Devedor, "JOSÉ"}}),
                                   linha({{Campo::Protocolo, "2"}})};
        // The name carries day, month, two-digit year and time, zeros kept: 15/12/2026 09:05:07
        // becomes 151226090507.
        const QString caminho = pasta.filePath(NomeDoArquivoExportado(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7))));
        QVERIFY(caminho.endsWith(QStringLiteral("Exportado_151226090507.csv")));
        // The indices are given in reverse, so the file must follow them and not the order of
        // `todas`.
        GravarCsv(todas, {1, 0}, caminho);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString esperado = CabecalhoCsv() + QStringLiteral("\r\n") + LinhaCsv(todas[1]) + QStringLiteral("\r\n")
                                 + LinhaCsv(todas[0]) + QStringLiteral("\r\n");
        // The expected bytes are made by hand, low byte first: É, U+00C9, becomes C9 00.
        QByteArray utf16le;
        for (QChar c : esperado) {
            utf16le.append(char(c.unicode() & 0xff));
            utf16le.append(char(c.unicode() >> 8));
        }
        QCOMPARE(bytes, utf16le);
        QCOMPARE(bytes.left(2), QByteArray("P\0", 2)); // no byte-order mark

        // Writing no rows over the longer file also shows that the old content is gone, since
        // leftover bytes would change the size.
        GravarCsv(todas, {}, caminho);
        // readAll left the position at the end of the file; reopening starts again from the first
        // byte.
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().size(), (CabecalhoCsv().size() + 2) * 2);
    }

    void filtros()
    {
        const QList<Retorno> todas{
            linha({{Campo::Protocolo, "10"}, {Campo::DataProtoc, "2024-03-01"}, {Campo::Devedor, "ANA"}}),
            linha({{Campo::Protocolo, "11"}, {Campo::DataProtoc, "2024-03-05"}, {Campo::Devedor, "Ana"}}),
            linha({{Campo::Protocolo, "12"}, {Campo::DataProtoc, "2024-03-09"}, {Campo::Devedor, "ANA"}}),
        };
        const auto aceitas = [&todas](const Filtro &f) {
            QStringList protocolos;
            for (const Retorno &r : todas) {
                if (f.aceita(r))
                    protocolos.append(r.texto(Campo::Protocolo));
            }
            return protocolos;
        };
        // Only for input that must be accepted: std::get throws if MontarFiltro returned its error
        // text instead of a Filtro.
        const auto filtro = [](Criterio c, const QString &a, const QString &b = {}) {
            return std::get<Filtro>(MontarFiltro(c, a, b));
        };
        // The comparison is case sensitive, so row 11, "Ana", stays out.
        QCOMPARE(aceitas(filtro(Criterio::NomeDoDevedor, "ANA")), (QStringList{"10", "12"}));
        // Both ends of the interval count: 1 and 5 March are in, 9 March is out. Dates are typed
        // day first but stored year first.
        QCOMPARE(aceitas(filtro(Criterio::EntreDatasDeProtocolo, "01/03/2024", "05/03/2024")),
                 (QStringList{"10", "11"}));
        QCOMPARE(aceitas(filtro(Criterio::DataDoProtocolo, "09/03/2024")), QStringList{"12"});
        // What is typed is a value, never part of an expression.
        QVERIFY(aceitas(filtro(Criterio::NomeDoDevedor, "ANA' or '1'='1")).isEmpty());
        // A day that does not exist, the stored form and a plain word all give a message naming
        // the expected format.
        for (const char *errada : {"31/02/2024", "2024-03-01", "ontem"}) {
            const auto f = MontarFiltro(Criterio::DataDoProtocolo, QString::fromLatin1(errada));
            QVERIFY2(std::holds_alternative<QString>(f), errada);
            QVERIFY(std::get<QString>(f).contains(QStringLiteral("dd/mm/aaaa")));
        }
        QVERIFY(std::holds_alternative<QString>(MontarFiltro(Criterio::EntreDatasDeSituacao, "01/03/2024", "x")));

        const QList<int> todasAsLinhas{0, 1, 2};
        QCOMPARE(Pesquisar(todas, todasAsLinhas, Criterio::NomeDoDevedor, "Ana"), std::optional<int>(1));
        // The result is the index in `todas`, not the position in the list searched, which would
        // be 0 here.
        QCOMPARE(Pesquisar(todas, {2}, Criterio::NomeDoDevedor, "ANA"), std::optional<int>(2));
        // The whole value must match: "1" begins all three protocols and still finds nothing.
        QCOMPARE(Pesquisar(todas, todasAsLinhas, Criterio::Protocolo, "1"), std::nullopt);
        QCOMPARE(Pesquisar(todas, todasAsLinhas, Criterio::DataDoProtocolo, "05/03/2024"), std::optional<int>(1));
        // An interval without its second date finds nothing, even though row 11 has the first one.
        QCOMPARE(Pesquisar(todas, todasAsLinhas, Criterio::EntreDatasDeProtocolo, "05/03/2024"), std::nullopt);
    }

    void vistaDoTitulo()
    {
        // OutrasInf holds codes here too, but they become reasons only when the title was
        // returned.
        const VistaDoRetorno pago = MontarVista(linha({{Campo::Situacao, "PAGO"}, {Campo::OutrasInf, "0152"},
                                                       {Campo::Convenio, "*"}, {Campo::Diligencia, "25"},
                                                       {Campo::Aceite, "A"}}));
        QVERIFY(!pago.devolvido && pago.motivos.isEmpty());
        QCOMPARE(pago.regime, QStringLiteral("Convênio"));
        QCOMPARE(pago.diligencia, QStringLiteral("Urbana"));
        QCOMPARE(pago.aceite, QStringLiteral("Sim"));
        const VistaDoRetorno devolvido = MontarVista(linha({{Campo::Situacao, "DEVOLVIDO SEM CUSTAS"},
                                                            {Campo::OutrasInf, "0152"}, {Campo::Convenio, "*"},
                                                            {Campo::prov86, "S"}}));
        // Here each code gets its own line with its own prefix, unlike the export, which joins
        // them after one.
        QCOMPARE(devolvido.motivos,
                 (QStringList{QStringLiteral("Motivo da devolução: ") + Funcoes::TextoIrregularidade("01"),
                              QStringLiteral("Motivo da devolução: ") + Funcoes::TextoIrregularidade("52")}));
        QCOMPARE(devolvido.regime, QStringLiteral("Provimento 86"));
        QCOMPARE(devolvido.aceite, QStringLiteral("Não"));
        // The same "#" that the export writes as ME/EPP is shown as Custas in this view.
        QCOMPARE(MontarVista(linha({{Campo::Convenio, "#"}})).regime, QStringLiteral("Custas"));
    }

    // The report read back from its PDF: the title, every row, "Página N de
    // M", and the summary by situation after the last row.
    void relatorio_data()
    {
        QTest::addColumn<int>("quantas");
        QTest::addColumn<int>("paginas");
        // With no rows there is still one page, holding the title and the summary.
        QTest::newRow("nenhum retorno") << 0 << 1;
        QTest::newRow("uma pagina") << 3 << 1;
        QTest::newRow("tres paginas") << 100 << 3;
    }

    void relatorio()
    {
        QFETCH(int, quantas);
        QFETCH(int, paginas);
        QList<Retorno> todas;
        QList<int> linhas;
        // Protocols are padded to four digits so that none is contained in another, as PROT1 would
        // be in PROT10. Odd rows are PAGO and even ones PROTESTO, which makes 50 of each in 100.
        for (int i = 0; i < quantas; ++i) {
            todas.append(linha({{Campo::Protocolo, QStringLiteral("PROT%1").arg(i, 4, 10, QLatin1Char('0'))},
                                {Campo::DataProtoc, "2024-03-05"},
                                {Campo::Devedor, "JOSÉ DA SILVA"},
                                {Campo::Situacao, i % 2 ? "PAGO" : "PROTESTO"},
                                {Campo::Diligencia, "25"},
                                {Campo::ValorProt, "1234.56"}}));
            linhas.append(i);
        }
        const Relatorio::Documento documento = MontarRelatorioDeRetornos(todas, linhas);
        QCOMPARE(documento.paginas.size(), paginas);
        QVERIFY(documento.paisagem);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("retornos.pdf"));
        Relatorio::GerarPdfDoRelatorio(documento, pdf);
        const QString texto = SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QCOMPARE(texto.count(QStringLiteral("RETORNO DE TÍTULOS")), paginas);
        // arg() replaces both %1 marks, so this looks for the last page, such as "Página 3 de 3".
        QVERIFY2(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)), qPrintable(texto.right(400)));
        // Each row prints URBANA once, so a row lost or repeated at a page break changes the
        // count.
        QCOMPARE(texto.count(QStringLiteral("URBANA")), quantas);
        for (int i = 0; i < quantas; ++i)
            QVERIFY(texto.contains(QStringLiteral("PROT%1").arg(i, 4, 10, QLatin1Char('0'))));
        QVERIFY(texto.contains(QStringLiteral("RESUMO POR SITUAÇÃO")));
        // Zero takes the plural: "TOTAL: 0 títulos".
        const QString total = QStringLiteral("TOTAL: %1").arg(quantas == 1 ? QStringLiteral("1 título")
                                                                           : QStringLiteral("%1 títulos").arg(quantas));
        QVERIFY2(texto.contains(total), qPrintable(texto.right(600)));
        if (quantas == 100) {
            QVERIFY(texto.contains(QStringLiteral("PAGO: 50 títulos")));
            QVERIFY(texto.contains(QStringLiteral("R$ 61.728,00"))); // 50 × 1.234,56
        }
    }

    void resumoPorSituacao()
    {
        // A title whose amount can't be read is still counted but adds nothing to the sum: PAGO
        // ends with 2 titles and 1000 centavos.
        Retorno ilegivel = linha({{Campo::Situacao, "PAGO"}});
        ilegivel.marcarIlegivel(Campo::ValorProt);
        const QList<Retorno> todas{linha({{Campo::Situacao, "PROTESTO"}, {Campo::ValorProt, "0.07"}}),
                                   linha({{Campo::Situacao, "PAGO"}, {Campo::ValorProt, "10"}}), ilegivel,
                                   linha({{Campo::Situacao, "OUTRA"}, {Campo::ValorProt, "1"}}),
                                   linha({{Campo::ValorProt, "2"}})};
        const QList<SituacaoResumida> resumo = Resumir(todas, {0, 1, 2, 3, 4});
        QCOMPARE(resumo.size(), 4);
        // The order is neither that of the rows, where PROTESTO comes first, nor alphabetical: the
        // empty situation follows PROTESTO, and OUTRA comes last.
        QCOMPARE(resumo[0].situacao, QStringLiteral("PAGO"));
        QCOMPARE(resumo[0].titulos, 2);
        QCOMPARE(resumo[0].centavos, 1000);
        QCOMPARE(resumo[1].situacao, QStringLiteral("PROTESTO"));
        QCOMPARE(resumo[1].centavos, 7);
        QCOMPARE(resumo[2].situacao, QString());
        QCOMPARE(resumo[3].situacao, QStringLiteral("OUTRA"));
        // Situations without rows get no entry.
        QCOMPARE(Resumir(todas, {0}).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstRetornosCore)
#include "tst_retornos_core.moc"
