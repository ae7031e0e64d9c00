/*
 * Hands out the version text that is fixed at build time.
 */
#include "funcoes/versao.h"

#include "versao_config.h"

namespace Funcoes {

QString VersaoDoPrograma()
{
    return QStringLiteral(VORTELAN_VERSAO);
}

} // namespace Funcoes
