#pragma once

#include <QString>

namespace Remessa {

// Reads a text of digits (blanks around it allowed) as a number that fits a
// field of `largura` digits. Otherwise throws Erro with a message that starts
// with `descricao`, for example "O CEP do devedor".
qint64 LerNumero(const QString &texto, QStringView descricao, int largura);

} // namespace Remessa
