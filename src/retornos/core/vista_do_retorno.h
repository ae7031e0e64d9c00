#pragma once

#include "retornos/core/retorno.h"

#include <QStringList>

// What the title viewer shows of one return row.
namespace Retornos {

struct VistaDoRetorno {
    QString aceite;    // "Sim" or "Não"
    QString regime;    // "Custas", "Convênio" or "Provimento 86"
    QString diligencia;
    bool devolvido;    // returned without protest: the reasons are listed
    QStringList motivos; // "Motivo da devolução: ..." per code, up to four
};

VistaDoRetorno MontarVista(const Retorno &r);

// The value of a column as the viewer and the grid show it: dates as
// dd/mm/yyyy, amounts as currency, an unreadable value marked.
QString TextoParaMostrar(const Retorno &r, Campo campo);

} // namespace Retornos
