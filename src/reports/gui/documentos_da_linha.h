#pragma once

#include "sessao/sessao.h"
#include "entry/core/requerimento.h"
#include "reports/core/descricoes_de_juros.h"

class Dialogos;

// The documents of title line n while a request is added: the DMI/DSI
// declaration when the account asks for them and the line's kind is DMI or
// DSI, the interest explanation when the account asks for it and the line has
// a description. Each is printed (or, with `soPdf`, only laid out) and written
// as PDF into `pastaSolicitacoes`. Throws Erro when a file cannot be written.
namespace Relatorio {

void GerarDocumentosDaLinha(int linha, const Requerimento &requerimento, const Sessao &sessao,
                            const DescricoesDeJuros &descricoes, const QString &codigoDaEspecie,
                            const QString &pastaSolicitacoes, bool soPdf, Dialogos &dialogos);

} // namespace Relatorio
