#pragma once

#include "reports/core/pagina.h"

class QPainter;

namespace Relatorio {

// Draws a page on any paint device: `alvo` is the device rectangle the page
// fills (the page is scaled to it, keeping millimetres proportional).
void DesenharPagina(QPainter &pintor, const Pagina &pagina, const QRectF &alvo);

} // namespace Relatorio
