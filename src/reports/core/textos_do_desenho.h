#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

// Qt's SVG renderer turns text into outlines, which a PDF cannot search or
// copy. A drawing is therefore split: its shapes stay SVG, its texts are drawn
// as text by the page drawer.
namespace Relatorio {

struct TextoDoDesenho {
    QPointF base; // start of the baseline, in the drawing's units
    QString texto;
    qreal tamanho; // font size, in the drawing's units
    bool negrito = false;
    Qt::AlignmentFlag ancora = Qt::AlignLeft; // left, centre or right of `base`
};

struct DesenhoSeparado {
    QByteArray formas;
    QList<TextoDoDesenho> textos;
};

DesenhoSeparado SepararTextos(const QByteArray &svg);

} // namespace Relatorio
