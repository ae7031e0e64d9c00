#pragma once

#include "remessa/core/conversao.h"

#include <QByteArray>

namespace Remessa {

// The bytes of the remittance file: the header, the titles in table order and
// the trailer, every line 600 printable ASCII bytes followed by CR LF. The
// whole file is built in memory, so a refusal (Erro) comes before anything is
// written anywhere.
QByteArray GerarArquivoRemessa(const TabelasRemessa &tabelas);

} // namespace Remessa
