#pragma once

#include "sessao/sessao.h"
#include "remessa/core/tabela_registros.h"
#include "reports/core/pagina.h"

#include <QStringList>

// "Relatorio de títulos a serem enviados no arquivo": the titles waiting for
// the day's file, landscape, as many pages as they need, "Página N de M".
namespace Relatorio {

struct ListagemDeTitulos {
    Documento documento;
    // Messages about bad debtor documents, one per row concerned, in row order.
    QStringList avisos;
};

ListagemDeTitulos MontarListagemDeTitulos(const Remessa::TabelaRegistros &titulos, const Sessao &sessao);

} // namespace Relatorio
