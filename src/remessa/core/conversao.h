#pragma once

#include "sessao/sessao.h"
#include "entry/core/requerimento.h"
#include "remessa/core/tabela_registros.h"

namespace Remessa {

// The three record tables of the day's file.
struct TabelasRemessa {
    TabelaRegistros cabecalho{LayoutCabecalho()};
    TabelaRegistros titulos{LayoutTransacao()};
    TabelaRegistros rodape{LayoutRodape()};
};

// The transaction rows of the request: for each complete line (kind, number,
// both dates, original and protest value present), one row for the main
// debtor and, when the request has a co-debtor, one for the co-debtor right
// after it. NRSEQARQ is left for the numbering. Throws Erro with a message for
// the user when a value cannot go into the file.
QList<Registro> ConverterRequerimento(const Requerimento &requerimento, bool comSolidario,
                                      const QString &codigoprinc);

// Appends the request's rows to the titles, numbers the titles 2, 3, ... and
// rebuilds the header and the trailer. All or nothing: on Erro (a value that
// does not fit, a file that would pass MaximoDeTitulosNoArquivo records) the
// three tables are left as they were.
void GerarListagensParaArquivo(const Requerimento &requerimento, bool comSolidario,
                               const Sessao &sessao, TabelasRemessa &tabelas);

} // namespace Remessa
