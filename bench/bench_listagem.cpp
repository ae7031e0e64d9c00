// Lays out and writes the listing of the largest file (9 997 titles) as PDF,
// and, for scale, has wkhtmltopdf render the same table from HTML.
#include "arquivo_cheio.h"
#include "mediana.h"
#include "remessa/core/conversao.h"
#include "remessa/core/totais.h"
#include "reports/core/listagem_de_titulos.h"
#include "reports/core/saida_pdf.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace Relatorio;

namespace {

// The listing's rows as one HTML table: the detail cells of every page, in
// order, under the same headings.
QByteArray tabelaHtml(const Documento &documento)
{
    // These must stay in the order in which the listing places its detail cells, because the rows
    // below are filled by position, without any link to a heading.
    const QStringList titulos = {
        QStringLiteral("Ordem"), QStringLiteral("Devedor"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Espécie"),
        QStringLiteral("Nº do Título"), QStringLiteral("Nosso Número"), QStringLiteral("Emissão"),
        QStringLiteral("Vencimento"), QStringLiteral("Valor Original"), QStringLiteral("Valor a Protestar"),
        QStringLiteral("Solidário"),
    };
    QString html = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
        "body{font-family:'Times New Roman';font-size:10pt}table{border-collapse:collapse;width:100%}"
        "th{text-align:left}td,th{white-space:nowrap;padding:0 4px}"
        "</style></head><body><table><thead><tr>");
    for (const QString &t : titulos)
        html += QStringLiteral("<th>") + t.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead><tbody>\n");
    for (const Pagina &pagina : documento.paginas) {
        // Detail cells are the plain texts that are neither the blank box nor the footer; a row shares its top.
        std::map<qreal, QStringList> linhas;
        // Rows are rebuilt from positions: cells with exactly the same top share a key, and the
        // map, sorted by top, yields the rows from the upper edge down. It is made anew for each
        // page, since tops repeat from page to page.
        for (const Item &item : pagina.itens) {
            // Null for an item that is not a text, which is then skipped.
            const Texto *t = std::get_if<Texto>(&item);
            if (t && !t->negrito && t->fundo.alpha() == 0 && !t->texto.startsWith(QStringLiteral("Página")))
                linhas[t->caixa.top()].append(t->texto);
        }
        // Within a row the cells keep the order in which the page lists them.
        for (const auto &[topo, celulas] : linhas) {
            html += QStringLiteral("<tr>");
            for (const QString &c : celulas)
                html += QStringLiteral("<td>") + c.toHtmlEscaped() + QStringLiteral("</td>");
            html += QStringLiteral("</tr>\n");
        }
    }
    html += QStringLiteral("</tbody></table></body></html>\n");
    // The encoding has to match the charset declared in the head, or accented names would be
    // rendered wrongly.
    return html.toUtf8();
}

QString paginasDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    // If pdfinfo is absent or prints nothing usable, the loop finds no line and the result is "?",
    // so the benchmark still reports its times.
    p.waitForFinished(60000);
    for (const QString &linha : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        // "Pages:" has six characters, so for "Pages:   250" mid(6) leaves the padded number and
        // trimmed gives "250".
        if (linha.startsWith(QStringLiteral("Pages:")))
            return linha.mid(6).trimmed();
    }
    return QStringLiteral("?");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Remessa::TabelaRegistros tabela(Remessa::LayoutTransacao());
    tabela.acrescentar(TitulosDeUmArquivoCheio());
    const Sessao sessao = exemploSessao();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("B0000503.231.pdf"));

    // Per round: the listing laid out and written to disk as PDF.
    QList<double> listagem;
    // Kept outside the loop because the HTML table is made from the last listing, which gives both
    // programs the same rows.
    ListagemDeTitulos ultima;
    for (int rodada = 0; rodada < 7; ++rodada) {
        QElapsedTimer relogio;
        // One clock covers laying out and writing, so the figure compares with wkhtmltopdf, which
        // also does both.
        relogio.start();
        ultima = MontarListagemDeTitulos(tabela, sessao);
        GerarPdfDoRelatorio(ultima.documento, pdf);
        listagem.append(relogio.nsecsElapsed() / 1e6);
    }

    const QString html = pasta.filePath(QStringLiteral("listagem.html"));
    const QString pdfHtml = pasta.filePath(QStringLiteral("listagem-html.pdf"));
    QFile arquivo(html);
    // Opening and writing are both checked, since a missing or failed HTML file would make the
    // comparison meaningless.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(tabelaHtml(ultima.documento)) < 0)
        return 1;
    // Closing flushes the buffer; without it wkhtmltopdf could read a file that lacks its last
    // part.
    arquivo.close();
    QList<double> wkhtmltopdf;
    for (int rodada = 0; rodada < 3; ++rodada) {
        QProcess processo;
        QElapsedTimer relogio;
        // Process start-up counts towards this figure, while the listing above was made inside the
        // running program.
        relogio.start();
        processo.start(QStringLiteral("wkhtmltopdf"),
                       {QStringLiteral("--quiet"), QStringLiteral("-s"), QStringLiteral("A4"), QStringLiteral("-O"),
                        QStringLiteral("Landscape"), QStringLiteral("-T"), QStringLiteral("10mm"), QStringLiteral("-B"),
                        QStringLiteral("10mm"), QStringLiteral("-L"), QStringLiteral("10mm"), QStringLiteral("-R"),
                        QStringLiteral("10mm"), html, pdfHtml});
        // The tests run in order: not started or over ten minutes, then crashed, then a non-zero
        // exit code. Any of them ends the run, so a failed rendering never enters the median.
        if (!processo.waitForFinished(600000) || processo.exitStatus() != QProcess::NormalExit
            || processo.exitCode() != 0) {
            std::fprintf(stderr, "wkhtmltopdf falhou: %s\n", processo.readAllStandardError().constData());
            return 1;
        }
        wkhtmltopdf.append(relogio.nsecsElapsed() / 1e6);
    }

    // The ratio printed below is theirs over ours: 10 000 ms against 500 ms would show 20.0x.
    const double nosso = mediana(listagem), deles = mediana(wkhtmltopdf);
    std::printf("listagem_9997_montar_e_gravar_pdf: %.2f ms (mediana de %lld rodadas; %s páginas; %lld bytes)\n", nosso,
                qlonglong(listagem.size()), qPrintable(paginasDoPdf(pdf)), qlonglong(QFile(pdf).size()));
    std::printf("wkhtmltopdf_9997_mesma_tabela: %.2f ms (mediana de %lld rodadas; %s páginas; %lld bytes)\n", deles,
                qlonglong(wkhtmltopdf.size()), qPrintable(paginasDoPdf(pdfHtml)), qlonglong(QFile(pdfHtml).size()));
    std::printf("listagem_vs_wkhtmltopdf: %.1fx mais rápida\n", deles / nosso);
    return 0;
}
