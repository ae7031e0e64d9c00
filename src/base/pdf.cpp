/*
 * Builds pieces of PDF syntax as byte arrays from dates, text and raw bytes. The information
 * dictionary joins the others: its texts go through Texto, which writes a literal string or falls
 * back to a hexadecimal one, and its date goes through Data and then Literal.
 */
#include "base/pdf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Pdf {
namespace {

// Latin-1 codes that PDFDocEncoding gives to other characters (0x80 to 0xA0)
// or leaves undefined (0xAD, the controls).
bool MesmoCodigoNoPdfDoc(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c > 0xA0 && c <= 0xFF && c != 0xAD);
}

} // namespace

QByteArray Data(const QDateTime &momento)
{
    // The sign comes from the total and both parts from its absolute value: an offset of -12600
    // seconds is -210 minutes and gives "-03'30'".
    const int minutos = momento.offsetFromUtc() / 60;
    char fuso[16];
    std::snprintf(fuso, sizeof fuso, "%c%02d'%02d'", minutos < 0 ? '-' : '+', std::abs(minutos) / 60,
                  std::abs(minutos) % 60);
    return "D:" + momento.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + fuso;
}

QByteArray Texto(const QString &texto)
{
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return MesmoCodigoNoPdfDoc(c.unicode()); }))
        return Literal(texto.toLatin1());
    // Hexadecimal form, four digits for each UTF-16 unit, so it needs no escaping: "€" gives
    // <FEFF20AC>.
    QByteArray b("<FEFF");
    for (QChar c : texto)
        b += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return b + '>';
}

QByteArray Literal(QByteArrayView bytes)
{
    QByteArray b("(");
    b.reserve(bytes.size() + 2);
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            b += '\\';
        // A PDF reader takes a bare carriage return inside a literal string for a line feed, so it
        // must be escaped to survive.
        if (c == '\r')
            b += "\\r";
        else
            b += c;
    }
    return b + ')';
}

QByteArray Comprimido(QByteArrayView dados, int nivel)
{
    QByteArray fluxo = qCompress(reinterpret_cast<const uchar *>(dados.data()), dados.size(), nivel);
    // Qt puts the length before the zlib stream; dropping the front moves no data.
    fluxo.remove(0, 4);
    return fluxo;
}

QByteArray DicionarioDeInformacoes(const Informacoes &informacoes)
{
    return "<< /Title " + Texto(informacoes.titulo) + " /Author " + Texto(informacoes.autor) + " /Creator "
           + Texto(informacoes.criador) + " /Producer " + Texto(informacoes.produtor) + " /CreationDate "
           + Literal(Data(informacoes.criacao)) + " >>";
}

} // namespace Pdf
