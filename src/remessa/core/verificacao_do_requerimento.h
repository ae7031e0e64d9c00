#pragma once

#include "entry/core/requerimento.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>

// The checks of the add action, in their order: the first that fails gives
// its message and nothing changes.
namespace Remessa {

// What the add action reads from the entry form besides the record.
struct EstadoDaEntrada {
    bool solidario = false;                              // "2º Devedor" ticked
    bool comum = false, falimentar = false;              // protest type boxes
    std::array<bool, NumeroDeLinhas> especieEscolhida{}; // a kind chosen in line n's list
    QHash<Campo, bool> documentoInvalido;                // document fields shown in red
};

std::optional<QString> VerificarRequerimento(const Requerimento &requerimento, const EstadoDaEntrada &estado);

} // namespace Remessa
