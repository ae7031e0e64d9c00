// One request form, laid out and written as PDF, for each of the four layouts.
#include "exemplos.h"
#include "reports/core/formularios_de_requerimento.h"
#include "reports/core/saida_pdf.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace Relatorio;

// Fills one request completely and renders it as PDF in each of four layouts, fifteen times per
// layout, printing a median and a file size for each. The request is built once and shared, so the
// layouts are compared on the same data. Laying out and writing are timed together.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    Requerimento req = exemploRequerimento();
    for (int k = 1; k <= NumeroDeLinhas; ++k)
        exemploLinha(req, k, QStringLiteral("DMI"), 100000 + k, 123456 + k);
    const std::pair<LayoutDoRequerimento, const char *> layouts[] = {{LayoutDoRequerimento::Normal, "normal"},
                                                                    {LayoutDoRequerimento::Convenio, "convenio"},
                                                                    {LayoutDoRequerimento::Associacao, "associacao"},
                                                                    {LayoutDoRequerimento::Certidao, "certidao"}};
    for (const auto &[layout, nome] : layouts) {
        // All layouts write to this one path, so the size has to be read before the next layout
        // replaces the file.
        const QString arquivo = pasta.filePath(QStringLiteral("solicitacao.pdf"));
        QList<double> tempos;
        for (int rodada = 0; rodada < 15; ++rodada) {
            QElapsedTimer relogio;
            relogio.start();
            GerarPdfDoRelatorio(DocumentoDoRequerimento(layout, req), arquivo);
            tempos.append(relogio.nsecsElapsed() / 1e6);
        }
        // Once sorted, the middle of 15 times is index 15 / 2 = 7, the eighth smallest.
        std::sort(tempos.begin(), tempos.end());
        std::printf("formulario_%s_pdf: %.1f ms (mediana de %lld rodadas; %lld bytes)\n", nome,
                    tempos[tempos.size() / 2], qlonglong(tempos.size()), qlonglong(QFileInfo(arquivo).size()));
    }
    return 0;
}
