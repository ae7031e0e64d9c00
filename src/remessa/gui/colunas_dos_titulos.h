#pragma once

#include "remessa/core/registro.h"

#include <QList>
#include <QString>

// How the titles page shows the transaction records: which fields, under
// which titles, how wide, and each value as the user reads it.
namespace Remessa {

struct ColunaDosTitulos {
    int campo;
    QString titulo;
    int largura; // pixels; 0 keeps the grid's default
};

// The twelve columns of the titles listing, in their order.
const QList<ColunaDosTitulos> &ColunasDaListagem();
// Every field of the transaction record, titled by its name.
const QList<ColunaDosTitulos> &TodasAsColunas();

// The field's value as shown: codes in words, dates as dd/mm/yyyy, cents as
// money; fields without a rule as stored.
QString TextoDoCampo(const Registro &registro, int campo);

} // namespace Remessa
