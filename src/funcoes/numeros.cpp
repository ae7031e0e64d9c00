/*
 * Checks whole numbers and converts money between text and whole cents, so no floating-point
 * rounding enters. Reading strips the decoration with the text helpers, splits at the comma and
 * builds the cents digit by digit; writing runs the other way, from the last digit to the first,
 * through one function shared by both output forms.
 */
#include "funcoes/numeros.h"

#include "digitos.h"
#include "funcoes/textos.h"

#include <array>
#include <limits>

namespace Funcoes {

namespace {

using Interno::EhDigito;
using Interno::ValorDoDigito;

// No money value the program handles comes near this; it keeps cents well inside qint64.
constexpr qsizetype kMaxDigitosInteiros = 15;

// Money text written from its last digit into one buffer: the listing shows
// two values per row.
QString Dinheiro(qint64 centavos, bool comCifrao)
{
    // Work on the magnitude unsigned so the most negative value has one too.
    quint64 magnitude = centavos < 0 ? 0 - static_cast<quint64>(centavos) : static_cast<quint64>(centavos);
    // The longest result needs 29 characters: 17 integer digits, 5 points, the comma, 2 decimals,
    // the minus and "R$ ".
    std::array<char16_t, 32> b;
    char16_t *const fim = b.data() + b.size();
    char16_t *p = fim;
    for (int i = 0; i < 2; ++i, magnitude /= 10)
        *--p = char16_t(u'0' + magnitude % 10);
    *--p = u',';
    // The test on i forces one integer digit, so 7 cents become "0,07" and not ",07".
    for (int i = 0; i == 0 || magnitude > 0; ++i, magnitude /= 10) {
        if (i > 0 && i % 3 == 0)
            *--p = u'.';
        *--p = char16_t(u'0' + magnitude % 10);
    }
    if (centavos < 0)
        *--p = u'-';
    if (comCifrao) {
        // Listed backwards because the buffer fills from the right; a negative value reads "R$
        // -1,00".
        for (const char16_t c : {u' ', u'$', u'R'})
            *--p = c;
    }
    return QString(reinterpret_cast<const QChar *>(p), fim - p);
}

} // namespace

bool EhInteiro(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == u'+' || texto[i] == u'-')) {
        negativo = texto[i] == u'-';
        ++i;
    }
    if (i == texto.size())
        return false;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" does not. Testing
    // after each digit also stops long input before the 64-bit sum can overflow.
    const qint64 limite = negativo ? -qint64(std::numeric_limits<qint32>::min())
                                   : qint64(std::numeric_limits<qint32>::max());
    qint64 valor = 0;
    for (; i < texto.size(); ++i) {
        if (!EhDigito(texto[i]))
            return false;
        valor = valor * 10 + ValorDoDigito(texto[i]);
        if (valor > limite)
            return false;
    }
    return true;
}

std::optional<qint64> CentavosDeTexto(const QString &texto)
{
    const QString limpo = SemEspacos(SemCifrao(SemSinaisDocumento(texto)));
    // Only the first comma separates; a second one stays in the decimals and fails the digit
    // check.
    const qsizetype virgula = limpo.indexOf(u',');
    QString inteiros = virgula < 0 ? limpo : limpo.left(virgula);
    const QString decimais = virgula < 0 ? QString() : limpo.mid(virgula + 1);
    if (inteiros.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    for (const QString &parte : {inteiros, decimais})
        for (QChar c : parte)
            if (!EhDigito(c))
                return std::nullopt;

    // Zeros go before the length test so that padding does not count as size.
    while (inteiros.startsWith(u'0'))
        inteiros.remove(0, 1);
    if (inteiros.size() > kMaxDigitosInteiros)
        return std::nullopt;

    qint64 centavos = 0;
    for (QChar c : inteiros)
        centavos = centavos * 10 + ValorDoDigito(c);
    // Padding then cutting always leaves two digits: "5" becomes "50", and "999" becomes "99"
    // without rounding.
    const QString cortados = (decimais + QStringLiteral("00")).left(2);
    for (QChar c : cortados)
        centavos = centavos * 10 + ValorDoDigito(c);
    return centavos;
}

QString TextoDeCentavos(qint64 centavos)
{
    return Dinheiro(centavos, false);
}

QString MoedaDeCentavos(qint64 centavos)
{
    return Dinheiro(centavos, true);
}

} // namespace Funcoes
