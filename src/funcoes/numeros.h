#pragma once

#include <QString>
#include <optional>

namespace Funcoes {

// True when the text is a whole number that fits 32 bits (optional leading
// blanks and sign, decimal digits only).
bool EhInteiro(const QString &texto);

// A money text as typed or shown ("1234,56", "1.234,56", "R$ 1.234,56",
// "10,999") as whole cents, cut to two decimals. The text is read the way the
// entry form reads it: signs of documents, "R", "$" and blanks are dropped, the
// comma is the decimal separator. nullopt when what remains is not a number.
std::optional<qint64> CentavosDeTexto(const QString &texto);

// Cents as Brazilian money text: 123456 gives "1.234,56", 7 gives "0,07".
QString TextoDeCentavos(qint64 centavos);
// The same with the currency sign: "R$ 1.234,56".
QString MoedaDeCentavos(qint64 centavos);

} // namespace Funcoes
