/*
 * Turns pages of text boxes and lines into a complete PDF, byte by byte. Each page is first drawn
 * into an operator stream that remembers the current font, colours and position, and the fonts met
 * on the way are gathered once for the whole document. Only then are the objects written, because
 * the number of fonts decides the object numbers of the pages. The byte offset of each object is
 * noted as it is appended, for the cross-reference table at the end. Layout millimetres run down
 * from the top left, PDF points up from the bottom left, so every y is flipped.
 */
#include "reports/core/pdf_de_texto.h"

#include "base/pdf.h"
#include "base/win_ansi.h"
#include "reports/core/metricas_das_fontes_padrao.h"

#include <QList>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <string>

namespace Relatorio {
namespace {

// A point is 1/72 inch and an inch 25.4 mm, so 210 mm become about 595.276 points.
constexpr qreal PontosPorMm = 72.0 / 25.4;
// Font metrics are in thousandths of the em.
constexpr int Milesimos = 1000;
// Page contents are short repeated operators: the fastest zlib level packs
// them nearly as well as the default one, in a fraction of its time.
constexpr int NivelDeCompressao = 1;

// A PDF viewer sets a standard font glyph by glyph, without kerning, so a
// text's width is the sum of its characters' widths, taken from the fixed
// metrics of the font the PDF names: the same on every machine.
struct FonteDoPdf {
    QByteArray nome; // "/F1"
    const MetricasDaFonte *metricas;

    // The width of the character the text is written with, "?" for one WinAnsi lacks.
    qreal largura(QChar c) const { return metricas->larguras[uchar(Pdf::CaractereEmWinAnsi(c.unicode()))]; }
};

class Fontes {
public:
    // A family containing "Times" in any case gets Times, every other one Helvetica, so "Arial" is
    // set in Helvetica. The returned reference stays the same for one font, which lets the page
    // writer compare fonts by address.
    const FonteDoPdf &de(const Texto &t)
    {
        // Items come in long runs of one family and weight, mostly sharing the family's very text.
        if (ultima_ && t.negrito == ultimoNegrito_
            && (t.familia.constData() == ultimaFamilia_.constData() || t.familia == ultimaFamilia_))
            return *ultima_;
        const bool serifada = t.familia.contains(QStringLiteral("Times"), Qt::CaseInsensitive);
        const MetricasDaFonte *metricas = serifada ? (t.negrito ? &TimesBold : &TimesRoman)
                                                   : (t.negrito ? &HelveticaBold : &Helvetica);
        // Keeping a copy of the string also keeps its buffer alive, so an equal data pointer in
        // the shortcut above really means the same text.
        ultimaFamilia_ = t.familia;
        ultimoNegrito_ = t.negrito;
        for (const FonteDoPdf &f : fontes_) {
            if (f.metricas == metricas)
                return *(ultima_ = &f);
        }
        // The size is read before the insertion: the first font is "/F1", the second "/F2".
        return *(ultima_ = &fontes_.emplace_back(
                     FonteDoPdf{"/F" + QByteArray::number(qsizetype(fontes_.size()) + 1), metricas}));
    }

    const std::deque<FonteDoPdf> &todas() const { return fontes_; }

private:
    std::deque<FonteDoPdf> fontes_; // stable addresses
    const FonteDoPdf *ultima_ = nullptr;
    QString ultimaFamilia_;
    bool ultimoNegrito_ = false;
};

// A number in hundredths as PDF operators take it, with the blank that ends
// it: 1250 is "12.5 ", -300 "-3 ".
void escreverCentesimos(std::string &s, qint64 centesimos)
{
    // Filled from the end backwards. The longest value needs 22 characters: sign, 19 digits, point
    // and blank.
    std::array<char, 24> b;
    char *const fim = b.data() + b.size();
    char *p = fim;
    *--p = ' ';
    // Negated as unsigned, because the lowest qint64 has no positive counterpart.
    quint64 m = centesimos < 0 ? 0 - quint64(centesimos) : quint64(centesimos);
    // The last digit goes in first and a trailing zero is left out: 1205 has fraction 5 and gives
    // "12.05 ", 1250 has fraction 50 and gives "12.5 ".
    if (const unsigned fracao = unsigned(m % 100)) {
        if (fracao % 10)
            *--p = char('0' + fracao % 10);
        *--p = char('0' + fracao / 10);
        *--p = '.';
    }
    m /= 100;
    // Runs at least once, so 0 is written "0 " and 5 becomes "0.05 ".
    do {
        *--p = char('0' + m % 10);
        m /= 10;
    } while (m);
    if (centesimos < 0)
        *--p = '-';
    s.append(p, size_t(fim - p));
}

void escreverNumero(std::string &s, qreal v)
{
    escreverCentesimos(s, qRound64(v * 100));
}

// The content stream of one page. Text goes in runs of one text object, with
// font, colours and line width written only when they change.
class Conteudo {
public:
    // The reservation is only a starting size; the string grows when the items need more.
    Conteudo(qreal alturaDaPagina, qsizetype itens) : altura_(alturaDaPagina) { s_.reserve(size_t(itens) * 32); }

    void texto(const Texto &t, const FonteDoPdf &f)
    {
        // The box in points, with y still counted downwards from the top.
        const QRectF caixa(t.caixa.x() * PontosPorMm, t.caixa.y() * PontosPorMm, t.caixa.width() * PontosPorMm,
                           t.caixa.height() * PontosPorMm);
        if (t.fundo.alpha() > 0) {
            // Path operators may not stand inside a text object, so an open one ends before the
            // rectangle.
            fecharTexto();
            cor(t.fundo, preenchimento_, "rg\n");
            // The rectangle starts at its lower left corner, hence the box's bottom is what gets
            // flipped.
            for (const qreal v : {caixa.x(), altura_ - caixa.bottom(), caixa.width(), caixa.height()})
                escreverNumero(s_, v);
            s_ += "re f\n";
        }
        // The longest beginning of the text that fits, unless it is whole.
        qreal pontos = t.pontos;
        // Turns font units into points: at 10 points, a character 500 thousandths wide takes 5
        // points.
        qreal escala = pontos / Milesimos;
        const QStringView completo(t.texto);
        QStringView texto = completo;
        qreal soma = 0;
        bool brancos = true;
        for (qsizetype i = 0; i < completo.size(); ++i) {
            const qreal depois = soma + f.largura(completo[i]);
            // With three characters of 5 points in a box of 12, the sums are 5, 10 and 15: the
            // third is dropped and two are written. A whole text skips this test and is measured
            // to its end.
            if (!t.inteiro && depois * escala > caixa.width()) {
                texto = completo.first(i);
                break;
            }
            soma = depois;
            brancos = brancos && completo[i].isSpace();
        }
        // Also true for an empty text and for one whose first character does not fit. The
        // background has already been painted by now.
        if (brancos)
            return;
        qreal largura = soma * escala;
        // Only a whole text can still be too wide here. At 10 points, 60 points of text in a box
        // of 40 give 6.666, written as 6.66.
        if (largura > caixa.width()) {
            // Rounded down as written, so that the text stays inside.
            pontos = std::floor(pontos * caixa.width() / largura * 100) / 100;
            escala = pontos / Milesimos;
            largura = soma * escala;
        }
        qreal x = caixa.x();
        if (t.alinhamento & Qt::AlignHCenter)
            x += (caixa.width() - largura) / 2;
        else if (t.alinhamento & Qt::AlignRight)
            x += caixa.width() - largura;
        const qreal subida = f.metricas->subida * escala, descida = f.metricas->descida * escala;
        // Centres the height from ascent to descent in the box, whatever vertical alignment the
        // text carries. With ascent 8, descent 2 and a box 20 high, the baseline lies 5 + 8 = 13
        // below the top.
        const qreal linhaDeBase = caixa.y() + (caixa.height() - subida - descida) / 2 + subida;
        const qreal y = altura_ - linhaDeBase;

        // Background and text share the fill colour, so a painted background usually forces the
        // text's colour to be written again. Colour operators are valid both inside and outside a
        // text object.
        cor(t.cor, preenchimento_, "rg\n");
        if (!emTexto_) {
            s_ += "BT\n";
            emTexto_ = true;
            // BT puts the text position back at the origin, so the first move of the new object is
            // absolute.
            linhaX_ = linhaY_ = 0;
        }
        const qint64 centesimosDePontos = qRound64(pontos * 100);
        // The font outlives the end of a text object, so it is remembered across ET and written
        // again only when font or size changes.
        if (&f != fonte_ || centesimosDePontos != centesimosDePontos_) {
            fonte_ = &f;
            centesimosDePontos_ = centesimosDePontos;
            s_.append(f.nome.constData(), f.nome.size());
            s_ += ' ';
            escreverCentesimos(s_, centesimosDePontos);
            s_ += "Tf\n";
        }
        // Each line starts from the previous one, in whole hundredths so that nothing drifts.
        const qint64 novoX = qRound64(x * 100), novoY = qRound64(y * 100);
        // Td moves relative to the start of the previous line: after x 1000, an x of 1033 is
        // written as "0.33 ".
        escreverCentesimos(s_, novoX - linhaX_);
        escreverCentesimos(s_, novoY - linhaY_);
        linhaX_ = novoX;
        linhaY_ = novoY;
        s_ += "Td (";
        for (const QChar c : texto) {
            // The same mapping the width was measured with, so the bytes written take exactly the
            // computed space.
            const char byte = Pdf::CaractereEmWinAnsi(c.unicode());
            // Parentheses delimit a PDF string and the backslash escapes, so these three need a
            // backslash before them.
            if (byte == '(' || byte == ')' || byte == '\\')
                s_ += '\\';
            s_ += byte;
        }
        s_ += ") Tj\n";
        if (t.sublinhado) {
            // The underline is a stroked path and cannot be drawn within the text object; the next
            // text opens a new one.
            fecharTexto();
            cor(t.cor, contorno_, "RG\n");
            // At 10 points the line is 0.5 thick and lies 1 point below the baseline.
            espessura(pontos * 0.05);
            linha(x, y - pontos * 0.1, x + largura, y - pontos * 0.1);
        }
    }

    void traco(const Traco &t)
    {
        fecharTexto();
        cor(Qt::black, contorno_, "RG\n");
        espessura(t.espessura * PontosPorMm);
        linha(t.linha.x1() * PontosPorMm, altura_ - t.linha.y1() * PontosPorMm, t.linha.x2() * PontosPorMm,
              altura_ - t.linha.y2() * PontosPorMm);
    }

    const std::string &fim()
    {
        // A stream must not end with a text object still open.
        fecharTexto();
        return s_;
    }

private:
    void fecharTexto()
    {
        // Only the text object ends; font, colours and line width stay in force, so their
        // remembered values are kept.
        if (emTexto_)
            s_ += "ET\n";
        emTexto_ = false;
    }

    void cor(const QColor &c, std::optional<QRgb> &atual, const char *operador)
    {
        // Never equal on first use, when no colour is remembered yet, so each page states its own
        // colours.
        if (atual == c.rgba())
            return;
        atual = c.rgba();
        for (const qreal v : {c.redF(), c.greenF(), c.blueF()})
            escreverNumero(s_, v);
        s_ += operador;
    }

    void espessura(qreal w)
    {
        if (espessura_ == w)
            return;
        espessura_ = w;
        escreverNumero(s_, w);
        s_ += "w\n";
    }

    void linha(qreal x1, qreal y1, qreal x2, qreal y2)
    {
        escreverNumero(s_, x1);
        escreverNumero(s_, y1);
        s_ += "m ";
        escreverNumero(s_, x2);
        escreverNumero(s_, y2);
        s_ += "l S\n";
    }

    // PDF resets the graphics state on each page. One object of this class serves one page, so its
    // remembered values start empty too.
    qreal altura_;
    std::string s_;
    bool emTexto_ = false;
    qint64 linhaX_ = 0, linhaY_ = 0;
    const FonteDoPdf *fonte_ = nullptr;
    qint64 centesimosDePontos_ = 0;
    std::optional<QRgb> preenchimento_, contorno_;
    std::optional<qreal> espessura_;
};

} // namespace

std::optional<QByteArray> PdfSoDeTexto(const Documento &documento, const QByteArray &informacoes)
{
    // The whole document is checked before anything is drawn, so a refusal leaves the caller free
    // to take the general path.
    for (const Pagina &p : documento.paginas) {
        for (const Item &item : p.itens) {
            if (!std::holds_alternative<Texto>(item) && !std::holds_alternative<Traco>(item))
                return std::nullopt;
        }
    }

    // Objects: 1 catalog, 2 page tree, 3 information, 4.. fonts, then a page and its contents per page.
    Fontes fontes;
    QList<QByteArray> conteudos;
    qsizetype tamanho = 0;
    for (const Pagina &p : documento.paginas) {
        Conteudo c(p.tamanho.height() * PontosPorMm, p.itens.size());
        for (const Item &item : p.itens) {
            if (const auto *t = std::get_if<Texto>(&item))
                c.texto(*t, fontes.de(*t));
            else
                c.traco(std::get<Traco>(item));
        }
        const std::string &s = c.fim();
        conteudos.append(Pdf::Comprimido(QByteArrayView(s.data(), qsizetype(s.size())), NivelDeCompressao));
        tamanho += conteudos.last().size();
    }

    // The second line holds bytes above 127, the customary sign that the file is binary.
    QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    pdf.reserve(tamanho + 512 * (conteudos.size() + 8));
    QList<qsizetype> posicoes;
    // An object's number is its place in the offset list, so calls must follow the numbering
    // planned below.
    const auto objeto = [&](const QByteArray &corpo) {
        posicoes.append(pdf.size());
        pdf += QByteArray::number(posicoes.size()) + " 0 obj\n" + corpo + "\nendobj\n";
    };
    const int primeiraFonte = 4;
    // With two fonts the pages start at object 6: page 0 is 6 with contents 7, page 1 is 8 with
    // contents 9.
    const int primeiraPagina = primeiraFonte + int(fontes.todas().size());
    // The sheet follows the document's flag, while the flip used each page's own height. They
    // agree when the orientation is set before pages are added and left alone.
    const QSizeF folha = Documento::TamanhoA4(documento.paisagem) * PontosPorMm;

    objeto("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray filhos;
    for (int i = 0; i < conteudos.size(); ++i)
        filhos += QByteArray::number(primeiraPagina + 2 * i) + " 0 R ";
    objeto("<< /Type /Pages /Count " + QByteArray::number(conteudos.size()) + " /Kids [" + filhos + "] >>");
    // Must be the third object, since the trailer names it as 3 0 R.
    objeto(informacoes);
    QByteArray recursos = "<< /Font << ";
    for (int i = 0; i < int(fontes.todas().size()); ++i) {
        const FonteDoPdf &f = fontes.todas()[i];
        objeto("<< /Type /Font /Subtype /Type1 /BaseFont /" + QByteArray(f.metricas->nome)
               + " /Encoding /WinAnsiEncoding >>");
        recursos += f.nome + ' ' + QByteArray::number(primeiraFonte + i) + " 0 R ";
    }
    recursos += ">> >>";
    for (int i = 0; i < conteudos.size(); ++i) {
        // Refers to the contents by number before they exist, which holds only because they are
        // written immediately afterwards.
        objeto("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(folha.width(), 'f', 3) + ' '
               + QByteArray::number(folha.height(), 'f', 3) + "] /Resources " + recursos + " /Contents "
               + QByteArray::number(primeiraPagina + 2 * i + 1) + " 0 R >>");
        const QByteArray &fluxo = conteudos[i];
        // Offset first, then number, just as the lambda does, to keep both lists of objects in
        // step.
        posicoes.append(pdf.size());
        pdf += QByteArray::number(posicoes.size()) + " 0 obj\n<< /Length " + QByteArray::number(fluxo.size())
               + " /Filter /FlateDecode >>\nstream\n";
        pdf.append(fluxo);
        pdf += "\nendstream\nendobj\n";
    }

    const qsizetype xref = pdf.size();
    // Entry 0 is the obligatory head of the free list, so the table has one entry more than there
    // are objects.
    pdf += "xref\n0 " + QByteArray::number(posicoes.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, which the padded offset and the blank before the line
    // break ensure.
    for (qsizetype p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(posicoes.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace Relatorio
