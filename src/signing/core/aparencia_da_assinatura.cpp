/*
 * Computes where the visible signature box sits on a page and builds the compressed form XObject
 * that draws its two text lines, both from the same width and height so that the drawing matches
 * the box.
 */
#include "signing/core/aparencia_da_assinatura.h"

#include "base/pdf.h"
#include "base/win_ansi.h"

namespace Assinatura {
namespace {

constexpr qreal Largura = 570, Altura = 25;
constexpr qreal X = 17, Y = 6, YDoSegundo = 32;

} // namespace

QRectF CaixaDoWidget(const AparenciaDaAssinatura &aparencia, QPointF origem)
{
    // PDF heights grow upwards, so the second signer's box (y 32 to 57) lies one point above the
    // first's (6 to 31).
    return QRectF(origem.x() + X, origem.y() + (aparencia.segundoAssinante ? YDoSegundo : Y), Largura, Altura);
}

FormularioDaAparencia Formulario(const AparenciaDaAssinatura &aparencia)
{
    const auto linha = [](const QString &texto, int y) {
        return "BT /F1 10 Tf 10 " + QByteArray::number(y) + " Td " + Pdf::Literal(Pdf::EmWinAnsi(texto)) + " Tj ET\n";
    };
    const QByteArray conteudo = linha(aparencia.linha1, 17) + linha(aparencia.linha2, 5);
    return {"/Type /XObject /Subtype /Form /BBox [0 0 " + QByteArray::number(Largura) + ' ' + QByteArray::number(Altura)
                + "] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman "
                  "/Encoding /WinAnsiEncoding >> >> >> /Filter /FlateDecode",
            Pdf::Comprimido(conteudo)};
}

} // namespace Assinatura
