#pragma once

#include "entry/core/requerimento.h"
#include "reports/core/pagina.h"

#include <QByteArray>
#include <QList>

// The printed request: one A4 page, the blank form drawn as a vector picture
// with the request's data placed in its boxes.
namespace Relatorio {

enum class LayoutDoRequerimento { Normal, Convenio, Associacao, Certidao };

// Request type 0 (normal), 1 (agreement) or 2 (judicial-debt certificate); the
// association form serves agreement requests of presenter "0308" in "CACOAL".
LayoutDoRequerimento SelecionarLayoutDoRequerimento(int tipoDoRequerimento, const QString &cidade,
                                                    const QString &aprescod);

// The form's drawing followed by one text per box, in the order of
// CaixasDoFormulario(layout).
Documento DocumentoDoRequerimento(LayoutDoRequerimento layout, const Requerimento &requerimento);

// One data box of a form: the drawing's element that bounds it and the record
// field printed there. An empty field prints blank, or as a run of dashes
// where the form strikes out unused boxes.
struct CaixaDoFormulario {
    QString elemento;
    Campo campo;
    qreal pontos;
    Qt::Alignment alinhamento;
    int tracosSeVazio = 0;
};

const QList<CaixaDoFormulario> &CaixasDoFormulario(LayoutDoRequerimento layout);

// The blank form as SVG, in millimetres.
QByteArray DesenhoDoFormulario(LayoutDoRequerimento layout);

} // namespace Relatorio
