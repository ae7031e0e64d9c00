#pragma once

#include "cartas/core/carta.h"

// The consent letter for the cancellation of a protest (carta de anuência).
namespace Cartas {

struct DadosDaAnuencia {
    Credor credor;
    QString documentoDoDevedor;
    QString devedor;
    QString especie; // the kind list's text: code, blanks, description
    QString numero;
    QString vencimento; // dd/mm/yyyy as typed
    QString valor;      // as the field holds it
};

QList<Paragrafo> CartaDeAnuencia(const DadosDaAnuencia &d, const QString &praca, const QDate &hoje);

// The folder and file-name kind of the consent letters (see PastaDaCarta).
inline const QString TipoAnuencia = QStringLiteral("Anuencia");

} // namespace Cartas
