/*
 * Converts text between UTF-16 and the single-byte encoding declared in the header, one code unit
 * at a time. Codes shared with Latin-1 pass through by number, and the rest go through one table
 * that is searched by character when encoding and by byte when decoding, so both directions agree.
 */
#include "base/win_ansi.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Pdf {

namespace {

// Windows-1252 is Latin-1 but for these codes from 0x80 to 0x9F.
constexpr std::array<std::pair<char16_t, char>, 27> Extras{{
        {u'€', '\x80'}, {u'‚', '\x82'}, {u'ƒ', '\x83'}, {u'„', '\x84'}, {u'…', '\x85'}, {u'†', '\x86'},
        {u'‡', '\x87'}, {u'ˆ', '\x88'}, {u'‰', '\x89'}, {u'Š', '\x8A'}, {u'‹', '\x8B'}, {u'Œ', '\x8C'},
        {u'Ž', '\x8E'}, {u'‘', '\x91'}, {u'’', '\x92'}, {u'“', '\x93'}, {u'”', '\x94'}, {u'•', '\x95'},
        {u'–', '\x96'}, {u'—', '\x97'}, {u'˜', '\x98'}, {u'™', '\x99'}, {u'š', '\x9A'}, {u'›', '\x9B'},
        {u'œ', '\x9C'}, {u'ž', '\x9E'}, {u'Ÿ', '\x9F'}}};

} // namespace

// Control characters, line breaks and tabs included, match neither case and give "?". The euro
// sign (0x20AC) is found in the table and gives 0x80.
char CaractereEmWinAnsi(char16_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    const auto e = std::find_if(Extras.begin(), Extras.end(), [c](const auto &par) { return par.first == c; });
    return e != Extras.end() ? e->second : '?';
}

QByteArray EmWinAnsi(const QString &texto)
{
    QByteArray b(texto.size(), Qt::Uninitialized);
    std::transform(texto.cbegin(), texto.cend(), b.begin(), [](QChar c) { return CaractereEmWinAnsi(c.unicode()); });
    return b;
}

QString DeWinAnsi(QByteArrayView bytes)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    // Going through quint8 keeps a signed char from being sign-extended: byte 0xE9 must become
    // 0x00E9, not 0xFFE9.
    std::transform(bytes.begin(), bytes.end(), texto.begin(), [](char b) {
        const auto e = std::find_if(Extras.begin(), Extras.end(), [b](const auto &par) { return par.second == b; });
        return QChar(e != Extras.end() ? e->first : char16_t(quint8(b)));
    });
    return texto;
}

} // namespace Pdf
