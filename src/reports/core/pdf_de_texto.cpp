#include "reports/core/pdf_de_texto.h"

#include "funcoes/data_do_pdf.h"
#include "funcoes/win_ansi.h"

#include <QFontMetricsF>
#include <QList>
#include <array>
#include <cmath>

namespace Relatorio {
namespace {

constexpr qreal PontosPorMm = 72.0 / 25.4;
// Widths are measured once at this size and scaled: the Liberation fonts the
// system serves have the widths of the standard fonts the PDF names.
constexpr int TamanhoDeMedida = 1000;

// A PDF viewer sets a standard font glyph by glyph, without kerning, so a
// text's width is the sum of its characters' widths: kept per character.
struct FonteDoPdf {
    QByteArray nome; // "/F1"
    QByteArray base; // "Times-Roman"
    QFontMetricsF medida;
    std::array<qreal, 256> larguras{};

    qreal largura(QStringView texto) const
    {
        qreal soma = 0;
        for (QChar c : texto)
            soma += c.unicode() < 256 ? larguras[c.unicode()] : medida.horizontalAdvance(c);
        return soma;
    }
};

class Fontes {
public:
    const FonteDoPdf &de(const Texto &t)
    {
        const bool serifada = t.familia.contains(QStringLiteral("Times"), Qt::CaseInsensitive);
        const QByteArray base = serifada ? (t.negrito ? "Times-Bold" : "Times-Roman")
                                         : (t.negrito ? "Helvetica-Bold" : "Helvetica");
        for (const FonteDoPdf &f : fontes_) {
            if (f.base == base)
                return f;
        }
        QFont fonte(serifada ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
        fonte.setPixelSize(TamanhoDeMedida);
        fonte.setBold(t.negrito);
        FonteDoPdf f{"/F" + QByteArray::number(fontes_.size() + 1), base, QFontMetricsF(fonte)};
        for (int c = 0; c < 256; ++c)
            f.larguras[c] = f.medida.horizontalAdvance(QChar(c));
        fontes_.append(f);
        return fontes_.last();
    }

    const QList<FonteDoPdf> &todas() const { return fontes_; }

private:
    QList<FonteDoPdf> fontes_;
};

// The text in the fonts' encoding, escaped for a literal string.
QByteArray emWinAnsi(const QString &texto)
{
    QByteArray b;
    const QByteArray bytes = Funcoes::EmWinAnsi(texto);
    b.reserve(bytes.size() + 8);
    for (char byte : bytes) {
        if (byte == '(' || byte == ')' || byte == '\\')
            b.append('\\');
        b.append(byte);
    }
    return b;
}

QByteArray numero(qreal v)
{
    return QByteArray::number(v, 'f', 2);
}

QByteArray cor(const QColor &c, const char *operador)
{
    return numero(c.redF()) + ' ' + numero(c.greenF()) + ' ' + numero(c.blueF()) + ' ' + operador + '\n';
}

// The longest beginning of the text that fits the width.
QString cabe(const QString &texto, const FonteDoPdf &f, qreal escala, qreal largura)
{
    qreal soma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        soma += f.largura(QStringView(texto).mid(i, 1)) * escala;
        if (soma > largura)
            return texto.left(i);
    }
    return texto;
}

void escreverTexto(QByteArray &s, const Texto &t, const FonteDoPdf &f, qreal alturaDaPagina)
{
    const QRectF caixa(t.caixa.x() * PontosPorMm, t.caixa.y() * PontosPorMm, t.caixa.width() * PontosPorMm,
                       t.caixa.height() * PontosPorMm);
    if (t.fundo.alpha() > 0) {
        s += cor(t.fundo, "rg");
        s += numero(caixa.x()) + ' ' + numero(alturaDaPagina - caixa.bottom()) + ' ' + numero(caixa.width()) + ' '
             + numero(caixa.height()) + " re f\n";
    }
    qreal pontos = t.pontos;
    qreal escala = pontos / TamanhoDeMedida;
    const QString texto = t.inteiro ? t.texto : cabe(t.texto, f, escala, caixa.width());
    if (texto.trimmed().isEmpty())
        return;
    qreal largura = f.largura(texto) * escala;
    if (largura > caixa.width()) {
        // Rounded down as written, so that the text stays inside.
        pontos = std::floor(pontos * caixa.width() / largura * 100) / 100;
        escala = pontos / TamanhoDeMedida;
        largura = f.largura(texto) * escala;
    }
    qreal x = caixa.x();
    if (t.alinhamento & Qt::AlignHCenter)
        x += (caixa.width() - largura) / 2;
    else if (t.alinhamento & Qt::AlignRight)
        x += caixa.width() - largura;
    const qreal subida = f.medida.ascent() * escala, descida = f.medida.descent() * escala;
    const qreal linhaDeBase = caixa.y() + (caixa.height() - subida - descida) / 2 + subida;
    const qreal y = alturaDaPagina - linhaDeBase;
    s += cor(t.cor, "rg");
    s += "BT " + f.nome + ' ' + numero(pontos) + " Tf " + numero(x) + ' ' + numero(y) + " Td (" + emWinAnsi(texto)
         + ") Tj ET\n";
    if (t.sublinhado) {
        s += cor(t.cor, "RG") + numero(pontos * 0.05) + " w " + numero(x) + ' ' + numero(y - pontos * 0.1)
             + " m " + numero(x + largura) + ' ' + numero(y - pontos * 0.1) + " l S\n";
    }
}

void escreverTraco(QByteArray &s, const Traco &t, qreal alturaDaPagina)
{
    s += "0 0 0 RG " + numero(t.espessura * PontosPorMm) + " w " + numero(t.linha.x1() * PontosPorMm) + ' '
         + numero(alturaDaPagina - t.linha.y1() * PontosPorMm) + " m " + numero(t.linha.x2() * PontosPorMm) + ' '
         + numero(alturaDaPagina - t.linha.y2() * PontosPorMm) + " l S\n";
}

QByteArray textoDoPdf(const QString &texto)
{
    // UTF-16 with its byte-order mark, as document information strings may be.
    QByteArray b("<FEFF");
    for (QChar c : texto)
        b += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return b + '>';
}

} // namespace

std::optional<QByteArray> PdfSoDeTexto(const Documento &documento, const QDateTime &agora)
{
    for (const Pagina &p : documento.paginas) {
        for (const Item &item : p.itens) {
            if (!std::holds_alternative<Texto>(item) && !std::holds_alternative<Traco>(item))
                return std::nullopt;
        }
    }

    // Objects: 1 catalog, 2 page tree, 3 information, 4.. fonts, then a page and its contents per page.
    Fontes fontes;
    QList<QByteArray> conteudos;
    for (const Pagina &p : documento.paginas) {
        const qreal altura = p.tamanho.height() * PontosPorMm;
        QByteArray s;
        s.reserve(p.itens.size() * 80);
        for (const Item &item : p.itens) {
            if (const auto *t = std::get_if<Texto>(&item))
                escreverTexto(s, *t, fontes.de(*t), altura);
            else
                escreverTraco(s, std::get<Traco>(item), altura);
        }
        conteudos.append(qCompress(s, 6).mid(4)); // the zlib stream, without Qt's length prefix
    }

    QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    QList<qsizetype> posicoes;
    const auto objeto = [&](const QByteArray &corpo) {
        posicoes.append(pdf.size());
        pdf += QByteArray::number(posicoes.size()) + " 0 obj\n" + corpo + "\nendobj\n";
    };
    const int primeiraFonte = 4;
    const int primeiraPagina = primeiraFonte + int(fontes.todas().size());
    const QSizeF folha = Documento::TamanhoA4(documento.paisagem) * PontosPorMm;

    objeto("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray filhos;
    for (int i = 0; i < conteudos.size(); ++i)
        filhos += QByteArray::number(primeiraPagina + 2 * i) + " 0 R ";
    objeto("<< /Type /Pages /Count " + QByteArray::number(conteudos.size()) + " /Kids [" + filhos + "] >>");
    objeto("<< /Title " + textoDoPdf(documento.titulo) + " /Author " + textoDoPdf(QStringLiteral("Quirelmo"))
           + " /Creator " + textoDoPdf(QStringLiteral("Quirelmo")) + " /Producer " + textoDoPdf(QStringLiteral("Vortelan"))
           + " /CreationDate (" + Funcoes::DataDoPdf(agora) + ") >>");
    QByteArray recursos = "<< /Font << ";
    for (int i = 0; i < fontes.todas().size(); ++i) {
        const FonteDoPdf &f = fontes.todas()[i];
        objeto("<< /Type /Font /Subtype /Type1 /BaseFont /" + f.base + " /Encoding /WinAnsiEncoding >>");
        recursos += f.nome + ' ' + QByteArray::number(primeiraFonte + i) + " 0 R ";
    }
    recursos += ">> >>";
    for (int i = 0; i < conteudos.size(); ++i) {
        objeto("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(folha.width(), 'f', 3) + ' '
               + QByteArray::number(folha.height(), 'f', 3) + "] /Resources " + recursos + " /Contents "
               + QByteArray::number(primeiraPagina + 2 * i + 1) + " 0 R >>");
        objeto("<< /Length " + QByteArray::number(conteudos[i].size()) + " /Filter /FlateDecode >>\nstream\n"
               + conteudos[i] + "\nendstream");
    }

    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(posicoes.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(posicoes.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace Relatorio
