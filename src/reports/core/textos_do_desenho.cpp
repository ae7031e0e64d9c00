/*
 * Copies an SVG token by token into the shapes, diverting each text element, with its position and
 * style, into a separate list.
 */
#include "reports/core/textos_do_desenho.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Relatorio {

DesenhoSeparado SepararTextos(const QByteArray &svg)
{
    DesenhoSeparado separado;
    QXmlStreamReader leitor(svg);
    QXmlStreamWriter escritor(&separado.formas);
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement() && leitor.name() == u"text") {
            // Taken before the content is read, which moves the reader on; a missing number
            // becomes 0.
            const QXmlStreamAttributes a = leitor.attributes();
            TextoDoDesenho t;
            t.base = QPointF(a.value(QLatin1StringView("x")).toDouble(), a.value(QLatin1StringView("y")).toDouble());
            t.tamanho = a.value(QLatin1StringView("font-size")).toDouble();
            t.negrito = a.value(QLatin1StringView("font-weight")) == u"bold";
            const auto ancora = a.value(QLatin1StringView("text-anchor"));
            t.ancora = ancora == u"middle" ? Qt::AlignHCenter : ancora == u"end" ? Qt::AlignRight : Qt::AlignLeft;
            // Reads through the closing tag, so nothing of the element reaches the shapes; nested
            // elements contribute only their characters.
            t.texto = leitor.readElementText(QXmlStreamReader::IncludeChildElements);
            separado.textos.append(t);
            continue;
        }
        escritor.writeCurrentToken(leitor);
    }
    return separado;
}

} // namespace Relatorio
