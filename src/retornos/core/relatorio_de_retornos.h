#pragma once

#include "reports/core/pagina.h"
#include "retornos/core/retorno.h"

// "RETORNO DE TÍTULOS": the listed return rows on A4 landscape pages,
// "Página N de M", and the summary by situation after the last row.
namespace Retornos {

Relatorio::Documento MontarRelatorioDeRetornos(const QList<Retorno> &todas, const QList<int> &linhas);

} // namespace Retornos
