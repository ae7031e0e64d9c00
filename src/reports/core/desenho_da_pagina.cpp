#include "reports/core/desenho_da_pagina.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>

namespace Relatorio {
namespace {

constexpr qreal MmPorPonto = 25.4 / 72.0;

// Font sizes are given in points; the painter works in millimetres, so the
// size is set such that the device's own conversion lands on millimetres.
QFont fonteEmMm(const QString &familia, qreal pontos, bool negrito, bool sublinhado, const QPaintDevice *dispositivo)
{
    QFont f(familia);
    f.setPointSizeF(pontos * MmPorPonto * 72.0 / dispositivo->logicalDpiY());
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

struct Desenhista {
    QPainter &p;
    const QPaintDevice *dispositivo;

    void operator()(const Texto &t) const
    {
        p.save();
        p.setClipRect(t.caixa);
        if (t.fundo.alpha() > 0)
            p.fillRect(t.caixa, t.fundo);
        const QFont fonte = fonteEmMm(t.familia, t.pontos, t.negrito, t.sublinhado, dispositivo);
        p.setFont(fonte);
        p.setPen(t.cor);
        p.drawText(t.caixa, int(t.alinhamento) | Qt::TextSingleLine, cabeNaCaixa(t.texto, fonte, t.caixa.width()));
        p.restore();
    }

    // The longest beginning of the text that fits the width: the rest is not
    // drawn (nor left in the PDF's text).
    QString cabeNaCaixa(const QString &texto, const QFont &fonte, qreal largura) const
    {
        const QFontMetricsF medida(fonte, const_cast<QPaintDevice *>(dispositivo));
        if (medida.horizontalAdvance(texto) <= largura)
            return texto;
        qsizetype cabe = 0, nao = texto.size();
        while (nao - cabe > 1) {
            const qsizetype meio = (cabe + nao) / 2;
            if (medida.horizontalAdvance(texto.left(meio)) <= largura)
                cabe = meio;
            else
                nao = meio;
        }
        return texto.left(cabe);
    }

    void operator()(const Traco &t) const
    {
        p.save();
        p.setPen(QPen(Qt::black, t.espessura));
        p.drawLine(t.linha);
        p.restore();
    }

    void operator()(const Desenho &d) const
    {
        QSvgRenderer svg(d.svg);
        svg.render(&p, d.caixa);
    }

    void operator()(const TextoRico &t) const
    {
        // The document lays out in its own units at 96 per inch; they are scaled to millimetres.
        constexpr qreal UnidadesPorMm = 96.0 / 25.4;
        QTextDocument doc;
        doc.setDocumentMargin(0);
        QFont fonte(t.familia);
        fonte.setPointSizeF(t.pontos);
        doc.setDefaultFont(fonte);
        doc.setHtml(t.html);
        doc.setTextWidth(t.caixa.width() * UnidadesPorMm);
        p.save();
        p.setClipRect(t.caixa);
        p.translate(t.caixa.topLeft());
        p.scale(1 / UnidadesPorMm, 1 / UnidadesPorMm);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, contexto);
        p.restore();
    }
};

} // namespace

void DesenharPagina(QPainter &pintor, const Pagina &pagina, const QRectF &alvo)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.translate(alvo.topLeft());
    pintor.scale(alvo.width() / pagina.tamanho.width(), alvo.height() / pagina.tamanho.height());
    const Desenhista desenhista{pintor, pintor.device()};
    for (const Item &item : pagina.itens)
        std::visit(desenhista, item);
    pintor.restore();
}

} // namespace Relatorio
