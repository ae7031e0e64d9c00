/*
 * Writes a moment as the date text that PDF files use.
 */
#include "base/data_do_pdf.h"

#include <cstdio>
#include <cstdlib>

namespace Funcoes {

QByteArray DataDoPdf(const QDateTime &momento)
{
    const int minutos = momento.offsetFromUtc() / 60;
    char fuso[16];
    // The sign is printed separately from absolute values: -210 minutes gives -03'30', not a
    // second minus in the minutes.
    std::snprintf(fuso, sizeof fuso, "%c%02d'%02d'", minutos < 0 ? '-' : '+', std::abs(minutos) / 60,
                  std::abs(minutos) % 60);
    return "D:" + momento.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + fuso;
}

} // namespace Funcoes
