#pragma once

#include <QByteArray>
#include <QDateTime>

namespace Funcoes {

// A PDF date, "D:YYYYMMDDHHmmSS+HH'mm'": the time of `momento` as its own zone
// reads it and that zone's offset from UTC, "-" west of it.
QByteArray DataDoPdf(const QDateTime &momento);

} // namespace Funcoes
