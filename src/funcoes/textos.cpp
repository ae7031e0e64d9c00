/*
 * Folds and trims text by replacing characters through tables computed at compile time. Each table
 * starts as the identity, or as a copy of another table, and then has some entries overwritten;
 * one shared loop applies it to a copy of the input. Characters turned into blanks keep their
 * place, so positions still match the original text until blanks are removed in a separate step.
 * The upper-casing and cutting helpers use no table.
 */
#include "funcoes/textos.h"

#include <array>
#include <string_view>

namespace Funcoes {

namespace {

constexpr char16_t kAspaDireita = u'\u2019';

// One flat table per helper: these run over every field of every record, so a
// lookup must cost one array index. The right single quotation mark is the only
// folded character outside Latin-1.
struct Tabela {
    std::array<char16_t, 256> latin1{};
    char16_t aspaDireita = kAspaDireita;
};

// Starting from the identity means a character that no list names maps to itself.
constexpr Tabela Identidade()
{
    Tabela t;
    for (std::size_t c = 0; c < t.latin1.size(); ++c)
        t.latin1[c] = static_cast<char16_t>(c);
    return t;
}

// A throw inside a constant expression fails the build, so a mistyped list
// never reaches run time.
constexpr Tabela Trocar(Tabela t, std::u16string_view origem, std::u16string_view destino)
{
    if (origem.size() != destino.size())
        throw "origem e destino com tamanhos diferentes";
    for (std::size_t i = 0; i < origem.size(); ++i) {
        if (origem[i] < t.latin1.size())
            t.latin1[origem[i]] = destino[i];
        else if (origem[i] == kAspaDireita)
            t.aspaDireita = destino[i];
        else
            throw "caractere sem lugar na tabela";
    }
    return t;
}

// Builds the list of replacements from as many blanks as there are signs, so the equal-length
// check in Trocar holds.
constexpr Tabela Branquear(const Tabela &t, std::u16string_view origem)
{
    constexpr std::u16string_view brancos = u"                                ";
    if (origem.size() > brancos.size())
        throw "lista de sinais longa demais";
    return Trocar(t, origem, brancos.substr(0, origem.size()));
}

constexpr Tabela kIdentidade = Identidade();
// The two strings pair up by position, so an insertion in one needs its partner at the same place
// in the other.
constexpr Tabela kAcentos = Trocar(kIdentidade,
                                   u"àâêôûãõáéíóúçüñÀÂÄÊÔÛÃÕÁÉÍÓÚÇÜ&",
                                   u"aaeouaoaeioucuNAAAEOUAOAEIOUCUE");
constexpr Tabela kAcentosESinais = Branquear(kAcentos, u"-/\\~^¨ºª*%$#@!?;.:");
// Builds on the two tables before it, so a change to either also reaches addresses. This is the
// only table that replaces the right single quotation mark.
constexpr Tabela kEndereco = Branquear(kAcentosESinais, u"´`[]{}=’\"'");
constexpr Tabela kCep = Branquear(kIdentidade, u"-.");
constexpr Tabela kDocumento = Branquear(kIdentidade, u"-./");
constexpr Tabela kCifrao = Branquear(kIdentidade, u"R$");

QString Aplicar(const Tabela &tabela, const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    QString resultado = texto;
    // The non-const data() detaches the copy, so the caller's string is not changed.
    QChar *p = resultado.data();
    for (qsizetype i = 0, n = resultado.size(); i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < tabela.latin1.size())
            p[i] = QChar(tabela.latin1[c]);
        else if (c == kAspaDireita)
            p[i] = QChar(tabela.aspaDireita);
    }
    return resultado;
}

} // namespace

QString SemAcentos(const QString &texto)
{
    return Aplicar(kAcentos, texto);
}

QString SemAcentosESinais(const QString &texto)
{
    return Aplicar(kAcentosESinais, texto);
}

QString SemAcentosEndereco(const QString &texto)
{
    return Aplicar(kEndereco, texto);
}

QString SemSinaisCep(const QString &texto)
{
    return Aplicar(kCep, texto);
}

QString SemSinaisDocumento(const QString &texto)
{
    return Aplicar(kDocumento, texto);
}

QString SemCifrao(const QString &texto)
{
    return Aplicar(kCifrao, texto);
}

QString SemEspacos(const QString &texto)
{
    return QString(texto).remove(u' ');
}

QString MaiusculasComAcento(const QString &texto)
{
    QString resultado = texto;
    for (QChar &c : resultado) {
        const char16_t u = c.unicode();
        // Works on codes, not on locale rules: "ç" (231) becomes "Ç" (199), while "ÿ" (255) is
        // outside the range and stays.
        if ((u >= 97 && u <= 122) || (u >= 224 && u <= 253))
            c = QChar(static_cast<char16_t>(u - 32));
    }
    return resultado;
}

QString DigitosDoDocumento(const QString &texto)
{
    // The order matters, as the signs first become blanks: "12.345-678" turns into "12 345 678"
    // and then "12345678".
    return SemEspacos(SemSinaisDocumento(texto));
}

QString CortarTexto(const QString &texto, int largura)
{
    qsizetype fim = 0;
    // Counts characters while fim counts UTF-16 units, so fim can end beyond largura. A lone
    // surrogate counts as one character, and a zero or negative width gives an empty text.
    for (int contados = 0; contados < largura && fim < texto.size(); ++contados) {
        const bool par = texto[fim].isHighSurrogate() && fim + 1 < texto.size()
                         && texto[fim + 1].isLowSurrogate();
        fim += par ? 2 : 1;
    }
    return texto.left(fim);
}

} // namespace Funcoes
