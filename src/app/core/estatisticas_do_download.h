#pragma once

#include <QString>

// What the updater shows of a download in progress.
namespace EstatisticasDoDownload {

// "1.234,56 Kb de 51.200,00 Kb Processados, Velocidade 10.240,00 Kb/sec"
QString Linha(qint64 recebidos, qint64 total, double bytesPorSegundo);

// "Decorrido: 00:00:05 Restante: 00:01:10"; the remaining time from the
// average speed so far, 00:00:00 while it cannot be told.
QString Tempo(qint64 decorridoMs, qint64 recebidos, qint64 total);

// 0 to 100; 0 while the size is unknown.
int Percentual(qint64 recebidos, qint64 total);

} // namespace EstatisticasDoDownload
