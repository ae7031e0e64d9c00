#pragma once

#include <QDate>
#include <QString>

namespace Funcoes {

// The warning shown when a typed date is no date.
QString MensagemDataInvalida();

// A date typed as dd/mm/yyyy (day and month of one or two digits, four-digit
// year). A null QDate when the text is no calendar date, the bare mask included.
QDate DataDeTexto(const QString &texto);

// Month name of a "dd/mm/yyyy" text (characters 4-5); empty for no month.
QString NomeDoMes(const QString &data);
// "05/03/2024" gives "05 de Março de 2024".
QString DataPorExtenso(const QString &data);

// A date as the number whose digits are day, month and four-digit year:
// 5 March 2023 gives 5032023. A null date gives 0.
qint64 DataComoNumero(const QDate &data);
// For display: eight digits ddmmyyyy as "dd/mm/yyyy", seven digits dmmyyyy as
// "0d/mm/yyyy", any other length as an empty text.
QString TextoDeDataNumerica(qint64 numero);

} // namespace Funcoes
