/*
 * Maps each UTF-16 unit to one byte, so the result is as long as the text, and a character stored
 * as a surrogate pair gives two "?".
 */
#include "funcoes/win_ansi.h"

#include <QHash>

namespace Funcoes {

QByteArray EmWinAnsi(const QString &texto)
{
    // Windows-1252 is Latin-1 but for these codes from 0x80 to 0x9F.
    static const QHash<char16_t, char> extras{
        {u'€', '\x80'}, {u'‚', '\x82'}, {u'ƒ', '\x83'}, {u'„', '\x84'}, {u'…', '\x85'}, {u'†', '\x86'},
        {u'‡', '\x87'}, {u'ˆ', '\x88'}, {u'‰', '\x89'}, {u'Š', '\x8A'}, {u'‹', '\x8B'}, {u'Œ', '\x8C'},
        {u'Ž', '\x8E'}, {u'‘', '\x91'}, {u'’', '\x92'}, {u'“', '\x93'}, {u'”', '\x94'}, {u'•', '\x95'},
        {u'–', '\x96'}, {u'—', '\x97'}, {u'˜', '\x98'}, {u'™', '\x99'}, {u'š', '\x9A'}, {u'›', '\x9B'},
        {u'œ', '\x9C'}, {u'ž', '\x9E'}, {u'Ÿ', '\x9F'}};
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // The gap from 0x7F to 0x9F holds control characters in Unicode: U+0080 is not the euro
        // sign, misses the table and becomes "?".
        if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF))
            b += char(u);
        else if (const auto e = extras.constFind(u); e != extras.cend())
            b += *e;
        else
            b += '?';
    }
    return b;
}

} // namespace Funcoes
