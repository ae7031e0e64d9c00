#pragma once

#include "remessa/core/tabela_registros.h"

#include <QString>

// Which rows of the titles table a search finds and a deletion takes.
namespace Remessa {

enum class CriterioDePesquisa { NomeDoDevedor, CpfCnpj, NumeroDoTitulo, NossoNumero };

// The prompt of the input box for the criterion.
QString PerguntaDaPesquisa(CriterioDePesquisa criterio);

// The first row whose field equals the value exactly (whole value, case
// included), -1 when none does. For CpfCnpj the value is reduced to its
// digits and compared as the number NRIDDEVED holds.
int ProcurarTitulo(const TabelaRegistros &titulos, CriterioDePesquisa criterio, const QString &valor);

// A co-debtor's row (NRCONTDEV 2).
bool LinhaDeSolidario(const Registro &registro);

// How many rows deleting `linha` takes: a main debtor's row goes together
// with the co-debtor row right after it.
int LinhasAExcluir(const TabelaRegistros &titulos, int linha);

} // namespace Remessa
