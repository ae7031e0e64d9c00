#include "reports/core/desenho_da_pagina.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace Relatorio {
namespace {

constexpr qreal MmPorPonto = 25.4 / 72.0;
// The painter works in hundredths of a millimetre: font engines round a size
// to whole units, which at one unit per millimetre turned 10 pt (3.53 mm)
// into 4 mm.
constexpr qreal Unidades = 100;

// A rich text lays out in its own units at 96 per inch; they are scaled to the painter's.
constexpr qreal UnidadesPorMmDoTexto = 96.0 / 25.4;

// The rich text laid out in the box's width; paged by the box's height when
// it is to be shown a page at a time.
void PrepararTextoRico(QTextDocument &doc, const TextoRico &t)
{
    doc.setDocumentMargin(0);
    QFont fonte(t.familia);
    fonte.setPointSizeF(t.pontos);
    doc.setDefaultFont(fonte);
    doc.setHtml(t.html);
    if (t.pagina >= 0)
        doc.setPageSize(QSizeF(t.caixa.width(), t.caixa.height()) * UnidadesPorMmDoTexto);
    else
        doc.setTextWidth(t.caixa.width() * UnidadesPorMmDoTexto);
}

QRectF emUnidades(const QRectF &mm)
{
    return QRectF(mm.x() * Unidades, mm.y() * Unidades, mm.width() * Unidades, mm.height() * Unidades);
}

// Font sizes are given in points; the size is set such that the device's own
// conversion lands on the painter's units.
QFont fonteEmUnidades(const QString &familia, qreal pontos, bool negrito, bool sublinhado,
                      const QPaintDevice *dispositivo)
{
    QFont f(familia);
    f.setPointSizeF(pontos * MmPorPonto * Unidades * 72.0 / dispositivo->logicalDpiY());
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool soBrancos(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == u' '; });
}

// A page draws thousands of texts in a handful of fonts: each font and its
// metrics are built once.
class Fontes {
public:
    struct Fonte {
        QString familia;
        qreal pontos;
        bool negrito;
        bool sublinhado;
        QFont fonte;
        QFontMetricsF medida;
    };

    explicit Fontes(QPaintDevice *dispositivo) : dispositivo_(dispositivo) {}

    // The text's font at `pontos`, its own size or a smaller one.
    const Fonte &de(const Texto &t, qreal pontos)
    {
        for (const Fonte &f : fontes_) {
            if (f.pontos == pontos && f.negrito == t.negrito && f.sublinhado == t.sublinhado && f.familia == t.familia)
                return f;
        }
        // Bound to the device once, so that layouts share its font engine.
        const QFont fonte(fonteEmUnidades(t.familia, pontos, t.negrito, t.sublinhado, dispositivo_), dispositivo_);
        fontes_.push_back(Fonte{t.familia, pontos, t.negrito, t.sublinhado, fonte, QFontMetricsF(fonte)});
        return fontes_.back();
    }

private:
    QPaintDevice *dispositivo_;
    std::deque<Fonte> fontes_; // stable addresses
};

// A text shaped for a box: what is drawn, its glyphs and the measures that place it.
struct Forma {
    QList<QGlyphRun> corridas;
    QString texto;
    qreal largura; // natural width
    qreal avanco;  // advance, by which it is aligned
    qreal altura;  // ascent and descent
};

struct ChaveDeForma {
    const Fontes::Fonte *fonte;
    qreal largura;
    QString texto;
    bool inteiro;

    bool operator==(const ChaveDeForma &outra) const = default;
};

size_t qHash(const ChaveDeForma &chave, size_t semente = 0)
{
    return qHashMulti(semente, chave.fonte, chave.largura, chave.texto, chave.inteiro);
}

class Desenhista {
public:
    Desenhista(QPainter &p, Fontes &fontes) : p(p), fontes(fontes) {}

    void operator()(const Texto &t)
    {
        const QRectF caixa = emUnidades(t.caixa);
        if (t.fundo.alpha() > 0)
            p.fillRect(caixa, t.fundo);
        // Blanks draw nothing unless underlined.
        if (t.texto.isEmpty() || (!t.sublinhado && soBrancos(t.texto)))
            return;
        const Fontes::Fonte *f = &fontes.de(t, t.pontos);
        const Forma *forma = &formaDe(*f, t.texto, caixa.width(), t.inteiro);
        // A whole text too wide for its box is set smaller: the size goes
        // nearly, not exactly, with the width, so it is checked again.
        while (t.inteiro && forma->largura > caixa.width() && f->pontos > 1) {
            f = &fontes.de(t, f->pontos * std::min(caixa.width() / forma->largura, 0.99));
            forma = &formaDe(*f, t.texto, caixa.width(), true);
        }
        if (f != fonteAtual) {
            p.setFont(f->fonte);
            fonteAtual = f;
        }
        if (!corAtual || *corAtual != t.cor) {
            p.setPen(t.cor);
            corAtual = t.cor;
        }
        const QPointF inicio = inicioDaLinha(*forma, caixa, t.alinhamento);
        // As the painter's own text drawing: a clip, which costs a graphics
        // state in the PDF, only for text that leaves its box.
        const bool recortar = !caixa.contains(QRectF(inicio, QSizeF(forma->largura, forma->altura)));
        if (recortar) {
            p.save();
            p.setClipRect(caixa);
        }
        // The painter draws an underline together with its text.
        if (t.sublinhado) {
            p.drawText(caixa, int(t.alinhamento) | Qt::TextSingleLine, forma->texto);
        } else {
            for (const QGlyphRun &corrida : forma->corridas)
                p.drawGlyphRun(inicio, corrida);
        }
        if (recortar)
            p.restore();
    }

    void operator()(const Traco &t)
    {
        p.save();
        p.setPen(QPen(Qt::black, t.espessura * Unidades));
        p.drawLine(QLineF(t.linha.p1() * Unidades, t.linha.p2() * Unidades));
        p.restore();
    }

    void operator()(const Desenho &d)
    {
        QSvgRenderer svg(d.svg);
        svg.render(&p, emUnidades(d.caixa));
    }

    void operator()(const TextoRico &t)
    {
        QTextDocument doc;
        PrepararTextoRico(doc, t);
        const QRectF caixa = emUnidades(t.caixa);
        p.save();
        p.setClipRect(caixa);
        p.translate(caixa.topLeft());
        p.scale(Unidades / UnidadesPorMmDoTexto, Unidades / UnidadesPorMmDoTexto);
        if (t.pagina > 0)
            p.translate(0, -t.pagina * doc.pageSize().height());
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, contexto);
        p.restore();
    }

private:
    // As the painter does for a single line: breaks and tabs become blanks.
    static QString umaSoLinha(const QString &texto)
    {
        QString linha = texto;
        for (QChar &c : linha) {
            if (c == u'\r' || c == u'\n' || c == u'\t')
                c = u' ';
        }
        return linha;
    }

    static QTextLine umaLinha(QTextLayout &layout, Qt::LayoutDirection direcao)
    {
        QTextOption opcao(Qt::AlignLeft);
        opcao.setTextDirection(direcao);
        layout.setTextOption(opcao);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine linha = layout.createLine();
        layout.endLayout();
        return linha;
    }

    // The text as drawn in a box of that width, cut to what fits unless it
    // is whole, shaped once per page: dates, kinds and names repeat down a listing.
    const Forma &formaDe(const Fontes::Fonte &f, const QString &texto, qreal largura, bool inteiro)
    {
        const ChaveDeForma chave{&f, largura, texto, inteiro};
        const auto existente = formas.constFind(chave);
        if (existente != formas.cend())
            return *existente;
        QTextLayout layout(umaSoLinha(texto), f.fonte);
        QTextLine linha = umaLinha(layout, p.layoutDirection());
        if (!inteiro && linha.naturalTextWidth() > largura) {
            layout.setText(cabeNaCaixa(layout.text(), linha, f.medida, largura));
            linha = umaLinha(layout, p.layoutDirection());
        }
        // QTextLine::height() rounds up; the painter places text by the exact height.
        return *formas.insert(chave, Forma{layout.glyphRuns(), layout.text(), linha.naturalTextWidth(),
                                           linha.horizontalAdvance(), linha.ascent() + linha.descent()});
    }

    // Where QPainter::drawText puts a single line in a box.
    static QPointF inicioDaLinha(const Forma &forma, const QRectF &caixa, Qt::Alignment alinhamento)
    {
        qreal x = 0, y = 0;
        if (alinhamento & Qt::AlignRight)
            x = caixa.width() - forma.avanco;
        else if (alinhamento & Qt::AlignHCenter)
            x = (caixa.width() - forma.avanco) / 2;
        if (alinhamento & Qt::AlignBottom)
            y = caixa.height() - forma.altura;
        else if (alinhamento & Qt::AlignVCenter)
            y = (caixa.height() - forma.altura) / 2;
        return caixa.topLeft() + QPointF(x, y);
    }

    // The longest beginning of the text whose own width fits: the rest is not
    // drawn (nor left in the PDF's text). The shaped line gives the guess;
    // the widths of the beginnings settle it, as kerning may shift it by one.
    static QString cabeNaCaixa(const QString &texto, const QTextLine &linha, const QFontMetricsF &medida,
                               qreal largura)
    {
        qsizetype cabe = linha.xToCursor(largura, QTextLine::CursorOnCharacter);
        while (cabe > 0 && medida.horizontalAdvance(texto.left(cabe)) > largura)
            --cabe;
        while (cabe < texto.size() && medida.horizontalAdvance(texto.left(cabe + 1)) <= largura)
            ++cabe;
        return texto.left(cabe);
    }

    QPainter &p;
    Fontes &fontes;
    QHash<ChaveDeForma, Forma> formas;
    // The painter's font and pen are set only when they change; every other
    // item restores the painter's state after drawing.
    const Fontes::Fonte *fonteAtual = nullptr;
    std::optional<QColor> corAtual;
};

} // namespace

int PaginasDoTextoRico(const TextoRico &texto)
{
    TextoRico paginado = texto;
    paginado.pagina = 0;
    QTextDocument doc;
    PrepararTextoRico(doc, paginado);
    // The document's own count includes the spacing below its last line,
    // which can open a page with nothing on it: count up to the last line's
    // text instead. (Counting lays the document out.)
    const int paginas = std::max(1, doc.pageCount());
    const QTextBlock ultimo = doc.lastBlock();
    const QTextLayout *layout = ultimo.layout();
    if (!layout || layout->lineCount() == 0)
        return paginas;
    const QTextLine linha = layout->lineAt(layout->lineCount() - 1);
    const qreal fim = doc.documentLayout()->blockBoundingRect(ultimo).top() + linha.y() + linha.height();
    return std::max(1, int(std::ceil(fim / doc.pageSize().height() - 1e-6)));
}

void DesenharPagina(QPainter &pintor, const Pagina &pagina, const QRectF &alvo)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.translate(alvo.topLeft());
    pintor.scale(alvo.width() / (pagina.tamanho.width() * Unidades), alvo.height() / (pagina.tamanho.height() * Unidades));
    Fontes fontes(pintor.device());
    Desenhista desenhista(pintor, fontes);
    for (const Item &item : pagina.itens)
        std::visit(desenhista, item);
    pintor.restore();
}

} // namespace Relatorio
