#pragma once

#include "retornos/core/retorno.h"

#include <QDateTime>
#include <QStringList>

// The CSV export of the returns window: 25 named columns and an empty 26th,
// ";" separated, each line ending in CR LF, in 16-bit little-endian Unicode
// without a byte-order mark.
namespace Retornos {

QString CabecalhoCsv();
// The row's line without its line end, every value converted as the export
// shows it.
QString LinhaCsv(const Retorno &r);

// "Motivo da devolução: " and the text of each irregularity code of the
// column (two characters each, up to four), for a returned row.
QString MotivosDaDevolucao(const QString &outrasInf);
// An amount as the export writes it: a plain decimal with a comma, without
// trailing zeros after it ("1234,5", "1234").
QString DecimalDaExportacao(qint64 centavos);

// "Exportado_ddMMyyhhmmss.csv".
QString NomeDoArquivoExportado(const QDateTime &agora);

// Writes the rows (`linhas`: indices into `todas`, in order) to `caminho`
// through a temporary file renamed into place. Throws Erro.
void GravarCsv(const QList<Retorno> &todas, const QList<int> &linhas, const QString &caminho);

} // namespace Retornos
