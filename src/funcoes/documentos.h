#pragma once

#include <QString>

namespace Funcoes {

// Check digits of a CPF, typed bare (11 digits) or punctuated (999.999.999-99).
// An empty or blank text passes; repeated digits are not refused.
bool CpfValido(const QString &texto);
// Check digits of a CNPJ, bare (14 digits) or punctuated (99.999.999/9999-99).
bool CnpjValido(const QString &texto);

} // namespace Funcoes
