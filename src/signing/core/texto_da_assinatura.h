#pragma once

#include <QDateTime>
#include <QString>

// The two lines a visible signature shows, and the fixed parts of the reason.
namespace Assinatura {

// "Documento assinado por: <autor>."
QString PrimeiraLinhaDoWidget(const QString &autor);
// "Assinatura realizada na data de <data por extenso> as hh:mm:ss nos termos
// da MP 2200-2 de 24/08/2001.", with the signing moment in local time.
QString SegundaLinhaDoWidget(const QDateTime &momento);

// The reason goes into the signature unless it is exactly this text.
inline const QString SemMotivo = QStringLiteral("<none>");

} // namespace Assinatura
