#pragma once

#include "signing/core/pdf_em_assinatura.h"

#include <QByteArray>
#include <QRectF>

// What a visible signature looks like: a 570 x 25 box with two lines of
// Times-Roman 10.
namespace Assinatura {

// The widget's box on a page whose visible area starts at `origem`.
QRectF CaixaDoWidget(const AparenciaDaAssinatura &aparencia, QPointF origem);

// The appearance form XObject: its dictionary entries but /Length, and its
// compressed content.
struct FormularioDaAparencia {
    QByteArray entradas;
    QByteArray dados;
};
FormularioDaAparencia Formulario(const AparenciaDaAssinatura &aparencia);

} // namespace Assinatura
