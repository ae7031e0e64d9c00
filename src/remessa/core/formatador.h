#pragma once

#include "remessa/core/registro.h"

#include <QByteArray>

namespace Remessa {

// Appends the record's 600 bytes (without line end) to `destino`. Numbers are
// zero-filled on the left, texts blank-filled on the right.
void AcrescentarRegistro(QByteArray &destino, const Registro &registro);
QByteArray FormatarRegistro(const Registro &registro);

} // namespace Remessa
