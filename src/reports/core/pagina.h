#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>

// A document laid out once into pages. Every measure is in millimetres from
// the page's top left corner; the same pages go to the preview, the printer
// and the PDF.
namespace Relatorio {

// One line of text in a box. Text longer than the box is cut at its edge,
// never drawn over a neighbour; a whole text is set smaller until it fits.
struct Texto {
    QRectF caixa;
    QString texto;
    QString familia = QStringLiteral("Arial");
    qreal pontos = 10;
    bool negrito = false;
    bool sublinhado = false;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    QColor cor = Qt::black;
    QColor fundo = Qt::transparent;
    bool inteiro = false; // numbers and codes: a cut one would read as another
};

struct Traco {
    QLineF linha;
    qreal espessura = 0.2;
};

// A vector drawing (SVG) stretched over its box.
struct Desenho {
    QRectF caixa;
    QByteArray svg;
};

// Rich text (HTML subset of QTextDocument) flowed into a box, for justified
// paragraphs; what does not fit is cut at the box's foot. With `pagina` set,
// the text is laid out in pages of the box's size (a line is never split
// between two) and the box shows that page of it.
struct TextoRico {
    QRectF caixa;
    QString html;
    QString familia = QStringLiteral("Arial");
    qreal pontos = 12;
    int pagina = -1;
};

// How many pages of `caixa`'s size the rich text needs.
int PaginasDoTextoRico(const TextoRico &texto);

using Item = std::variant<Texto, Traco, Desenho, TextoRico>;

struct Pagina {
    QSizeF tamanho; // 210 × 297 or 297 × 210
    QList<Item> itens;
};

struct Documento {
    QString titulo;
    bool paisagem = false;
    QList<Pagina> paginas;

    static QSizeF TamanhoA4(bool paisagem) { return paisagem ? QSizeF(297, 210) : QSizeF(210, 297); }
    // A new empty page of this document's size, appended and returned.
    Pagina &novaPagina();
};

constexpr qreal Margem = 10; // mm, every side

} // namespace Relatorio
