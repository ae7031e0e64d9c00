/*
 * Appends a blank page of the document's size and returns it; the next append may invalidate that
 * reference.
 */
#include "reports/core/pagina.h"

namespace Relatorio {

Pagina &Documento::novaPagina()
{
    paginas.append(Pagina{TamanhoA4(paisagem), {}});
    return paginas.last();
}

} // namespace Relatorio
