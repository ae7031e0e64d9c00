#pragma once

#include <QChar>

namespace Funcoes::Interno {

// Only ASCII digits count: QChar::isDigit would also accept other scripts' digits.
constexpr bool EhDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

constexpr int ValorDoDigito(QChar c)
{
    return c.unicode() - u'0';
}

} // namespace Funcoes::Interno
