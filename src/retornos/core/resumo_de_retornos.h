#pragma once

#include "retornos/core/retorno.h"

// How many rows and how much to protest per situation, for the summary above
// the listing and on the report's last page.
namespace Retornos {

struct SituacaoResumida {
    QString situacao; // as stored; empty for rows without one
    int titulos = 0;
    qint64 centavos = 0; // the sum of the readable values to protest
};

// One entry per situation present in `linhas` (indices into `todas`), in the
// order of the colour table and then by name.
QList<SituacaoResumida> Resumir(const QList<Retorno> &todas, const QList<int> &linhas);

// The situations with a colour of their own, in the table's order.
const QStringList &SituacoesConhecidas();

} // namespace Retornos
