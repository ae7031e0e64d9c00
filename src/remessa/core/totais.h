#pragma once

#include "app/core/sessao.h"
#include "remessa/core/registro.h"

#include <QList>

namespace Remessa {

// The most transaction records a file can number: the trailer is record n + 2
// and its sequence field has four digits.
constexpr int MaximoDeTitulosNoArquivo = 9997;

// NROCODPOR of every record: Codigoprinc as a number, 0 when it is empty.
qint64 CodigoDoPortador(const QString &codigoprinc);

// The header of a file holding `titulos`: fixed texts, presenter, session day,
// remittance number and the four counts.
Registro MontarCabecalho(const Sessao &sessao, const QList<Registro> &titulos);
// The trailer that closes that header and those titles.
Registro MontarRodape(const Registro &cabecalho, const QList<Registro> &titulos);

} // namespace Remessa
