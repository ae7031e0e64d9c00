/*
 * Folds Unicode text to the single bytes a record can carry. Characters below FimDoLatim are
 * looked up in a table built on first use from the same function that folds the rest on demand, so
 * both routes agree. Writing copies leading printable ASCII directly and goes through the folding
 * from the first other character on.
 */
#include "remessa/core/texto_do_arquivo.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <array>

namespace Remessa {
namespace {

constexpr char32_t FimDoLatim = 0x0250;

// Letters with a stroke or without a dot have no decomposition to follow.
char letraSemDecomposicao(char32_t c)
{
    switch (c) {
    case U'Ø': return 'O';
    case U'ø': return 'o';
    case U'Đ': return 'D';
    case U'đ': return 'd';
    case U'Ħ': return 'H';
    case U'ħ': return 'h';
    case U'Ł': return 'L';
    case U'ł': return 'l';
    case U'Ŧ': return 'T';
    case U'ŧ': return 't';
    case U'ı': return 'i';
    default: return ' ';
    }
}

char dobrar(char32_t c)
{
    if (c >= 0x20 && c <= 0x7E)
        return char(c);
    // Follows canonical decompositions to their first character: é gives e plus an accent, and e
    // is kept. Compatibility forms such as ª are not followed and end as blanks, like control
    // characters.
    char32_t base = c;
    while (base > 0x7F && QChar::decompositionTag(base) == QChar::Canonical)
        base = QChar::decomposition(base).toUcs4().value(0, U' ');
    if ((base >= U'A' && base <= U'Z') || (base >= U'a' && base <= U'z'))
        return char(base);
    return letraSemDecomposicao(c);
}

const std::array<char, FimDoLatim> &tabelaLatina()
{
    // Built once, at the first call; C++ makes the initialization of a local static thread-safe.
    static const std::array<char, FimDoLatim> tabela = [] {
        std::array<char, FimDoLatim> t{};
        for (char32_t c = 0; c < FimDoLatim; ++c)
            t[c] = dobrar(c);
        return t;
    }();
    return tabela;
}

} // namespace

char ByteDoArquivo(char32_t caractere)
{
    return caractere < FimDoLatim ? tabelaLatina()[caractere] : dobrar(caractere);
}

int GravarTextoDoArquivo(char *destino, int largura, const QString &texto)
{
    // Printable ASCII, by far the usual text, is copied as it stands.
    const QChar *p = texto.constData();
    const QChar *fim = p + texto.size();
    int escritos = 0;
    while (p < fim && escritos < largura && p->unicode() >= 0x20 && p->unicode() <= 0x7E)
        destino[escritos++] = char((p++)->unicode());
    if (p == fim || escritos == largura)
        return escritos;

    // Only text holding combining marks can change under composition.
    QString composto;
    if (std::any_of(p, fim, [](QChar c) { return c.unicode() >= 0x0300; })) {
        // From here p and fim point into composto, which is declared outside this block because
        // the loop below still reads it.
        composto = QString(p, fim - p).normalized(QString::NormalizationForm_C);
        p = composto.constData();
        fim = p + composto.size();
    }
    const auto &latina = tabelaLatina();
    while (p < fim && escritos < largura) {
        char32_t c = p->unicode();
        ++p;
        // A surrogate pair is one character and yields one byte; an unpaired half is folded alone
        // and becomes a blank.
        if (QChar::isHighSurrogate(c) && p < fim && p->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), p->unicode());
            ++p;
        }
        destino[escritos++] = c < FimDoLatim ? latina[c] : dobrar(c);
    }
    return escritos;
}

QByteArray TextoDoArquivo(const QString &texto, int largura)
{
    // Room for the full width, then cut to what was written: 3 characters at width 10 give 3
    // bytes, without padding.
    QByteArray bytes(largura, Qt::Uninitialized);
    bytes.truncate(GravarTextoDoArquivo(bytes.data(), largura, texto));
    return bytes;
}

} // namespace Remessa
