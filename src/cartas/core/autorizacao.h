#pragma once

#include "cartas/core/carta.h"

#include <QStringList>

// The creditor's authorization for the protest office to settle or
// renegotiate its protested titles and cancel the protests (medidas de
// incentivo à quitação).
namespace Cartas {

// "Como cobrar o valor da dívida", in the order of the choices.
const QStringList &ComoCobrar();
// "Forma de pagamento"; the first, payment at the office, is the one that
// needs the creditor's bank account.
const QStringList &FormasDePagamento();

struct DadosDaAutorizacao {
    Credor credor;
    int comoCobrar = 0;        // index into ComoCobrar()
    int formaDePagamento = 0;  // index into FormasDePagamento()
    QString banco, agencia, conta, favorecido;
};

// Whether the letter and the window carry the bank account: payment at the office.
bool PedeDadosBancarios(int formaDePagamento);

QList<Paragrafo> CartaDeAutorizacao(const DadosDaAutorizacao &d, const QString &praca, const QDate &hoje);

// The folder and file-name kind of the authorizations (see PastaDaCarta).
inline const QString TipoAutorizacao = QStringLiteral("MedidasInc");

} // namespace Cartas
