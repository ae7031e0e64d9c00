/*
 * Supplies what the letters share: paragraph helpers, the wording of towns, dates, amounts and
 * signatures, and the path from paragraphs to pages. DocumentoDaCarta turns the paragraphs into
 * HTML, asks the report engine how many pages that takes, and puts the same text on each page with
 * its own page index. The functions keep no state between calls; the folder and file name are only
 * composed here, and nothing is written.
 */
#include "cartas/core/carta.h"

#include "funcoes/datas.h"
#include "funcoes/textos.h"

#include <QDir>
#include <QRegularExpression>

namespace Cartas {

// A default Paragrafo has no runs, which HtmlDaCarta renders as an empty line.
Paragrafo Branco()
{
    return {};
}

Paragrafo Negrito(const QString &texto, Alinhamento alinhamento)
{
    return {{{texto, true}}, alinhamento};
}

Paragrafo Normal(const QString &texto, Alinhamento alinhamento)
{
    return {{{texto}}, alinhamento};
}

QRectF CaixaDaCarta()
{
    // 186.5 × 275.7 mm, centred on the A4 page.
    return QRectF((210 - 186.5) / 2, (297 - 275.7) / 2, 186.5, 275.7);
}

QString HtmlDaCarta(const QList<Paragrafo> &paragrafos)
{
    QString html = QStringLiteral("<html><body>");
    for (const Paragrafo &p : paragrafos) {
        const char *alinhamento = p.alinhamento == Alinhamento::Centro       ? "center"
                                  : p.alinhamento == Alinhamento::Justificado ? "justify"
                                                                              : "left";
        // The margin is zero, so space between paragraphs comes only from blank ones and from the
        // line height, 100% or 150%.
        html += QStringLiteral("<p align=\"%1\" style=\"margin:0; line-height:%2%; font-size:%3pt;\">")
                    .arg(QLatin1String(alinhamento))
                    .arg(p.espacoSimples ? 100 : 150)
                    .arg(p.pontos);
        // The non-breaking space gives a blank paragraph a line's content, and with it a height.
        if (p.trechos.isEmpty())
            html += QStringLiteral("&nbsp;");
        // Escaping comes first; done after the replacement, it would turn the "&" of "&nbsp;" into
        // visible text. Three blanks become blank, "&nbsp;", blank, so no two plain blanks are
        // left side by side.
        for (const Trecho &t : p.trechos) {
            // Rich text would fold a run of blanks into one; the letters keep them.
            const QString texto = t.texto.toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
            html += t.negrito ? QStringLiteral("<b>") + texto + QStringLiteral("</b>") : texto;
        }
        html += QStringLiteral("</p>");
    }
    return html + QStringLiteral("</body></html>");
}

Relatorio::Documento DocumentoDaCarta(const QString &titulo, const QList<Paragrafo> &paragrafos)
{
    Relatorio::Documento documento;
    documento.titulo = titulo;
    Relatorio::TextoRico texto;
    texto.caixa = CaixaDaCarta();
    texto.html = HtmlDaCarta(paragrafos);
    texto.familia = QStringLiteral("Arial");
    texto.pontos = 12;
    // Counted only after box, HTML and font are set, since all of them affect how the text breaks.
    const int paginas = Relatorio::PaginasDoTextoRico(texto);
    for (int p = 0; p < paginas; ++p) {
        texto.pagina = p;
        documento.novaPagina().itens.append(texto);
    }
    return documento;
}

QString CidadeParaCarta(const QString &praca)
{
    // Lowering everything first lets the loop raise just the first letter of each word, whatever
    // the case of the input.
    QString texto = praca.toLower();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (i == 0 || texto[i - 1] == u' ')
            texto[i] = texto[i].toUpper();
    }
    // The blanks around each word keep the match to whole words inside the name, so a syllable
    // such as the "do" in a longer word is left alone.
    for (const char *palavra : {" da ", " de ", " do ", " das ", " dos ", " e "}) {
        const QString p = QString::fromLatin1(palavra);
        texto.replace(p, p, Qt::CaseInsensitive);
    }
    // Has to run before the accents go, as the comparison includes "ã". The capital after the
    // apostrophe is missing in the first spelling because the loop only looks for blanks.
    if (texto == u"Espigão D'oeste" || texto == u"Espigão D Oeste")
        texto = QStringLiteral("Espigão D'Oeste");
    return Funcoes::MaiusculasComAcento(Funcoes::SemAcentos(texto));
}

QString LinhaDaData(const QString &praca, const QDate &hoje)
{
    return CidadeParaCarta(praca) + QStringLiteral("-RO, ")
           + Funcoes::DataPorExtenso(hoje.toString(QStringLiteral("dd/MM/yyyy"))) + u'.';
}

QString PastaDaCarta(const QString &pastaPrograma, const QString &tipo, const QDate &hoje)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("Arquivos/") + tipo + u'/' + hoje.toString(QStringLiteral("ddMMyyyy")));
}

QString NomeDaCarta(const QString &tipo, const QString &numero, const QDateTime &agora)
{
    // The time down to milliseconds keeps letters of the same day and title apart: kind
    // "Anuencia", number "123", at 14:07:09.123 on 5 March 2024 gives
    // "Anuencia05032024140709123_123.PDF".
    return tipo + agora.toString(QStringLiteral("ddMMyyyy")) + agora.toString(QStringLiteral("hhmmsszzz")) + u'_'
           + Funcoes::SemEspacos(Funcoes::SemAcentosESinais(numero)) + QStringLiteral(".PDF");
}

// Relies on the punctuation being present: a formatted CPF has 14 characters and a formatted CNPJ
// 18. An empty document counts as a CPF.
bool EhCpf(const QString &documento)
{
    return documento.size() < 15;
}

QList<Paragrafo> BlocoDeAssinatura(const Credor &credor)
{
    // A name of 10 characters gets 15 underscores. CartaDeAutorizacao depends on this line being
    // the first paragraph of the block.
    Paragrafo linha{{{QString(credor.nome.size() + 5, u'_')}}, Alinhamento::Centro, 12, true};
    Paragrafo assinante{{{credor.nome, true}}, Alinhamento::Centro};
    Paragrafo doc{{{(EhCpf(credor.documento) ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + credor.documento}},
                  Alinhamento::Centro};
    return {linha, assinante, doc};
}

QString ValorParcialmenteLimpo(const QString &texto)
{
    QString limpo = texto;
    limpo.remove(u' ').remove(u'.');
    return limpo;
}

std::optional<QString> ValorDaCarta(const QString &texto)
{
    // At least one digit is required before the comma, so ",50" is refused, while "12," is
    // accepted.
    static const QRegularExpression numero(QStringLiteral("^(-?)([0-9]+)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = numero.match(ValorParcialmenteLimpo(texto));
    if (!m.hasMatch())
        return std::nullopt;
    QString inteiro = m.captured(2);
    while (inteiro.size() > 1 && inteiro.startsWith(u'0'))
        inteiro.remove(0, 1);
    // Padding before cutting covers every length: "5" gives "50", none gives "00", and "567" gives
    // "56".
    const QString decimais = (m.captured(3) + QStringLiteral("00")).left(2);
    // Tested after the cut, so "-0,004" becomes "0,00" without a minus sign.
    const bool zero = inteiro == u"0" && decimais == u"00";
    return (m.captured(1).isEmpty() || zero ? QString() : QStringLiteral("-")) + inteiro + u',' + decimais;
}

} // namespace Cartas
