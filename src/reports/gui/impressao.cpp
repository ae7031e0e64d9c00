/*
 * Draws a laid-out document on a QPrinter, one DesenharPagina call per page. The default-printer
 * path and the preview window both end in Imprimir, so paper and screen share one drawing routine.
 * It sets the printer's page layout again on each call, and a printer that cannot start raises
 * Erro instead of returning false.
 */
#include "reports/gui/impressao.h"

#include "base/erro.h"
#include "reports/core/desenho_da_pagina.h"
#include "reports/gui/janela_de_visualizacao.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace Relatorio {

QString MensagemSemImpressora()
{
    return QStringLiteral("Não há impressora padrão configurada neste computador, por isso o documento não foi "
                          "impresso. O arquivo PDF foi gravado normalmente.");
}

void Imprimir(const Documento &documento, QPrinter &impressora)
{
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         documento.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
    impressora.setDocName(documento.titulo);
    QPainter pintor;
    if (!pintor.begin(&impressora))
        throw Erro(QStringLiteral("Não foi possível imprimir \"%1\".").arg(documento.titulo));
    const QRectF folha(0, 0, impressora.width(), impressora.height());
    for (qsizetype i = 0; i < documento.paginas.size(); ++i) {
        // begin() has already opened the first sheet, so newPage() runs only between pages: three
        // pages give two calls.
        if (i > 0)
            impressora.newPage();
        DesenharPagina(pintor, documento.paginas[i], folha);
    }
    pintor.end();
}

bool ImprimirNaImpressoraPadrao(const Documento &documento)
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull())
        return false;
    QPrinter impressora(padrao, QPrinter::HighResolution);
    impressora.setCopyCount(1);
    Imprimir(documento, impressora);
    return true;
}

void Visualizar(const Documento &documento, Dialogos &dialogos, QWidget *parent)
{
    // The window keeps references to both arguments; that holds because exec() blocks until it is
    // closed.
    JanelaDeVisualizacao janela(documento, dialogos, parent);
    janela.setWindowState(Qt::WindowMaximized);
    janela.exec();
}

} // namespace Relatorio
