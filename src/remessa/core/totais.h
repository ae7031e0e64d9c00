#pragma once

#include "sessao/sessao.h"
#include "remessa/core/registro.h"

#include <QList>

namespace Remessa {

// The most transaction records a file can number: the trailer is record n + 2
// and its sequence field has four digits.
constexpr int MaximoDeTitulosNoArquivo = 9997;

// NROCODPOR of every record: Codigoprinc as a number, 0 when it is empty.
qint64 CodigoDoPortador(const QString &codigoprinc);

// What the header and trailer say about the titles of a file.
struct Totais {
    qint64 registros = 0;  // every transaction record, co-debtors included
    qint64 titulos = 0;    // main-debtor records
    qint64 indicacoes = 0; // kinds DMI, DRI and CBI
    qint64 somaDosValores = 0;

    void contar(const Registro &titulo);
};

// The header of a file: fixed texts, presenter, session day, remittance
// number and the four counts.
Registro MontarCabecalho(const Sessao &sessao, const Totais &totais);
// The trailer that closes that header.
Registro MontarRodape(const Registro &cabecalho, const Totais &totais);

} // namespace Remessa
