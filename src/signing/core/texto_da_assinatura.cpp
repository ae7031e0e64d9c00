/*
 * Builds the two sentences of the visible signature from the author's name and the signing moment.
 */
#include "signing/core/texto_da_assinatura.h"

#include "funcoes/datas.h"

namespace Assinatura {

QString PrimeiraLinhaDoWidget(const QString &autor)
{
    return QStringLiteral("Documento assinado por: ") + autor + u'.';
}

QString SegundaLinhaDoWidget(const QDateTime &momento)
{
    // Converted once, so that date and time agree even when UTC is already on another day.
    const QDateTime local = momento.toLocalTime();
    return QStringLiteral("Assinatura realizada na data de ")
           + Funcoes::DataPorExtenso(local.date().toString(QStringLiteral("dd/MM/yyyy"))) + QStringLiteral(" as ")
           + local.time().toString(QStringLiteral("HH:mm:ss"))
           + QStringLiteral(" nos termos da MP 2200-2 de 24/08/2001.");
}

} // namespace Assinatura
