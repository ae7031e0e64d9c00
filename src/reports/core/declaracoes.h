#pragma once

#include "sessao/sessao.h"
#include "entry/core/requerimento.h"
#include "reports/core/descricoes_de_juros.h"
#include "reports/core/pagina.h"

// The supporting documents of a title line: the DMI/DSI declaration and the
// interest explanation, one portrait page each.
namespace Relatorio {

Documento DeclaracaoPorIndicacao(const Requerimento &requerimento, const Sessao &sessao, int linha, bool dsi);
Documento ExplicacaoDeJuros(const Requerimento &requerimento, const Sessao &sessao, int linha,
                            const DescricoesDeJuros &descricoes);

// "JI-PARANÁ 05 de Março de 2024" for that city, else the city and 48 "_" for
// the date written by hand.
QString LocalEData(const Sessao &sessao);
// The endorsement code as a word: "Em branco", "Mandatário", "Translativo".
QString PalavraDoEndosso(const QString &codigo);

} // namespace Relatorio
