#include "signing/core/aparencia_da_assinatura.h"

#include "signing/core/objetos_do_pdf.h"

#include <QHash>

namespace Assinatura {
namespace {

constexpr qreal Largura = 570, Altura = 25;
constexpr qreal X = 17, Y = 6, YDoSegundo = 32;

} // namespace

QRectF CaixaDoWidget(const AparenciaDaAssinatura &aparencia, QPointF origem)
{
    return QRectF(origem.x() + X, origem.y() + (aparencia.segundoAssinante ? YDoSegundo : Y), Largura, Altura);
}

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
        if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF))
            b += char(u);
        else if (const auto e = extras.constFind(u); e != extras.cend())
            b += *e;
        else
            b += '?';
    }
    return b;
}

FormularioDaAparencia Formulario(const AparenciaDaAssinatura &aparencia)
{
    const auto linha = [](const QString &texto, int y) {
        return "BT /F1 10 Tf 10 " + QByteArray::number(y) + " Td " + Pdf::Literal(EmWinAnsi(texto)) + " Tj ET\n";
    };
    const QByteArray conteudo = linha(aparencia.linha1, 17) + linha(aparencia.linha2, 5);
    return {"/Type /XObject /Subtype /Form /BBox [0 0 " + QByteArray::number(Largura) + ' ' + QByteArray::number(Altura)
                + "] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman "
                  "/Encoding /WinAnsiEncoding >> >> >> /Filter /FlateDecode",
            Pdf::Comprimido(conteudo)};
}

} // namespace Assinatura
