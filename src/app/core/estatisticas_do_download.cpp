/*
 * Turns byte counts, milliseconds and speed into the updater's texts and percentage, holding no
 * state; an unknown total may come as zero or less.
 */
#include "app/core/estatisticas_do_download.h"

#include <QLocale>

namespace EstatisticasDoDownload {

namespace {

QString kb(double bytes)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(bytes / 1024.0, 'f', 2);
}

QString hhnnss(qint64 ms)
{
    const qint64 s = std::max<qint64>(0, ms / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Linha(qint64 recebidos, qint64 total, double bytesPorSegundo)
{
    return QStringLiteral("%1 Kb de %2 Kb Processados, Velocidade %3 Kb/sec")
        .arg(kb(double(recebidos)), kb(double(std::max<qint64>(total, 0))), kb(bytesPorSegundo));
}

QString Tempo(qint64 decorridoMs, qint64 recebidos, qint64 total)
{
    qint64 restante = 0;
    // Time scales with the bytes left: 5000 ms for 1 MB of 15 MB leaves 5000 * 14 / 1 = 70000 ms,
    // shown as 00:01:10.
    if (recebidos > 0 && total > recebidos)
        restante = qint64(double(decorridoMs) * double(total - recebidos) / double(recebidos));
    return QStringLiteral("Decorrido: ") + hhnnss(decorridoMs) + QStringLiteral(" Restante: ") + hhnnss(restante);
}

int Percentual(qint64 recebidos, qint64 total)
{
    if (total <= 0)
        return 0;
    // Integer division rounds down, so 999 of 1000 is 99; more bytes than the total stay at 100.
    return int(std::clamp<qint64>(recebidos * 100 / total, 0, 100));
}

} // namespace EstatisticasDoDownload
