#pragma once

#include "entry/core/requerimento.h"
#include "reports/core/pagina.h"

// The printed request: one A4 page, the blank form drawn as a vector picture
// with the request's data placed in its boxes.
namespace Relatorio {

enum class LayoutDoRequerimento { Normal, Convenio, Associacao, Certidao };

// Request type 0 (normal), 1 (agreement) or 2 (judicial-debt certificate); the
// association form serves agreement requests of presenter "0308" in "CACOAL".
LayoutDoRequerimento SelecionarLayoutDoRequerimento(int tipoDoRequerimento, const QString &cidade,
                                                    const QString &aprescod);

Documento DocumentoDoRequerimento(LayoutDoRequerimento layout, const Requerimento &requerimento);

} // namespace Relatorio
