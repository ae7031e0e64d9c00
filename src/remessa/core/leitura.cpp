/*
 * Parses digit-only text into a number of limited width, refusing anything else with a message for
 * the user.
 */
#include "remessa/core/leitura.h"

#include "base/erro.h"

namespace Remessa {

qint64 LerNumero(const QString &texto, QStringView descricao, int largura)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        throw Erro(QStringLiteral("%1 está vazio.").arg(descricao));
    qint64 valor = 0;
    int significativos = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            throw Erro(QStringLiteral("%1 (\"%2\") deve conter apenas números.").arg(descricao, t));
        // Leading zeros do not count towards the width: "007" fits a field of 1 digit and gives 7.
        if (significativos > 0 || c != u'0')
            ++significativos;
        // Tested before the multiplication, which keeps the value within qint64 for widths up to
        // 18.
        if (significativos > largura)
            throw Erro(QStringLiteral("%1 (\"%2\") tem mais de %3 dígitos.").arg(descricao, t).arg(largura));
        valor = valor * 10 + (c.unicode() - u'0');
    }
    return valor;
}

} // namespace Remessa
