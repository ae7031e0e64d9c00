/*
 * Lays out two one-page documents for a title line: the declaration for a protest by indication
 * and the explanation of interest. Each function creates a document with a page, then places bands
 * on it from top to bottom through a cursor that just moves down, so the order of the calls is the
 * order on paper. Debtor and creditor come from the request as a whole, while dates, amounts and
 * codes come from the chosen line. Heights are fixed and nothing flows on to a second page.
 */
#include "reports/core/declaracoes.h"

#include "funcoes/datas.h"
#include "funcoes/numeros.h"

namespace Relatorio {
namespace {

constexpr qreal Pontos = 12;
// The width left between equal margins on a page 210 mm wide.
constexpr qreal Largura = 210 - 2 * Margem;
constexpr qreal AlturaDaLinha = 6.5;
constexpr qreal LarguraDoRotulo = 55;

// Compared with the session's city character by character, so case and accent count.
const QString CidadeComDataPorExtenso = QStringLiteral("JI-PARANÁ");

// Fills a page from top to bottom, one band under the other.
class Folha {
public:
    explicit Folha(Pagina &pagina) : pagina_(pagina) {}

    // Leaves a gap by moving the cursor; nothing is added to the page.
    void pular(qreal mm) { y_ += mm; }

    void titulo(const QString &texto)
    {
        pagina_.itens.append(Texto{.caixa = faixa(8),
                                   .texto = texto,
                                   .pontos = Pontos,
                                   .negrito = true,
                                   .sublinhado = true,
                                   .alinhamento = Qt::AlignHCenter | Qt::AlignVCenter});
    }

    void centrado(const QString &texto)
    {
        pagina_.itens.append(Texto{.caixa = faixa(AlturaDaLinha),
                                   .texto = texto,
                                   .pontos = Pontos,
                                   .alinhamento = Qt::AlignHCenter | Qt::AlignVCenter});
    }

    void campo(const QString &rotulo, const QString &valor, bool negrito = false)
    {
        // A single band is taken and then split, which keeps label and value on the same line.
        // Calling faixa twice would put the value one line lower.
        const QRectF linha = faixa(AlturaDaLinha);
        QRectF caixaDoRotulo = linha, caixaDoValor = linha;
        caixaDoRotulo.setWidth(LarguraDoRotulo);
        // setLeft moves the left edge and keeps the right one, so the value box is 55 mm narrower
        // than the band and still ends at the right margin.
        caixaDoValor.setLeft(linha.left() + LarguraDoRotulo);
        pagina_.itens.append(Texto{.caixa = caixaDoRotulo, .texto = rotulo, .pontos = Pontos, .negrito = negrito});
        pagina_.itens.append(Texto{.caixa = caixaDoValor, .texto = valor, .pontos = Pontos, .negrito = negrito});
    }

    // Blanks and line breaks stay as typed; the lines are justified.
    void paragrafo(const QString &texto, qreal altura)
    {
        // Escaping makes a typed "<" or "&" appear as itself instead of being read as markup. The
        // height comes from the caller, and the next band starts below it however long the text
        // is.
        pagina_.itens.append(TextoRico{.caixa = faixa(altura),
                                       .html = QStringLiteral("<p align=\"justify\" style=\"white-space: pre-wrap\">")
                                           + texto.toHtmlEscaped() + QStringLiteral("</p>"),
                                       .pontos = Pontos});
    }

private:
    // Hands out the next full-width band and moves the cursor past it, so every call uses up
    // space. From the start at Margem + 5, a title of 8 puts the next band at Margem + 13. The
    // bottom of the page is not checked here.
    QRectF faixa(qreal altura)
    {
        const QRectF caixa(Margem, y_, Largura, altura);
        y_ += altura;
        return caixa;
    }

    // Held by reference: the document that owns the page must outlive the Folha.
    Pagina &pagina_;
    qreal y_ = Margem + 5;
};

// Reads the fields of one title line.
class LinhaDoTitulo {
public:
    LinhaDoTitulo(const Requerimento &requerimento, int linha) : r_(requerimento), linha_(linha) {}

    QString texto(CampoLinha campo) const { return r_.texto(CampoDaLinha(campo, linha_)); }
    QString data(CampoLinha campo) const
    {
        // An invalid Qt date formats to an empty text, which leaves the value blank.
        return r_.data(CampoDaLinha(campo, linha_)).toString(QStringLiteral("dd/MM/yyyy"));
    }
    QString dinheiro(CampoLinha campo) const
    {
        const std::optional<qint64> centavos = r_.centavos(CampoDaLinha(campo, linha_));
        // A missing amount stays blank, so it cannot be mistaken for a value of zero.
        return centavos ? Funcoes::MoedaDeCentavos(*centavos) : QString();
    }

private:
    const Requerimento &r_;
    int linha_;
};

// Names the document after its title line, as in "Declaração - Linha 3". The page is added here
// because the callers take paginas.first() at once, which needs a page to exist.
Documento novoDocumento(const QString &titulo, int linha)
{
    Documento d{titulo + QStringLiteral(" - Linha ") + QString::number(linha), false, {}};
    d.novaPagina();
    return d;
}

const QString &Assinatura()
{
    static const QString linha(57, u'_');
    return linha;
}

} // namespace

QString LocalEData(const Sessao &sessao)
{
    // Just this city gets the session's date written out; the others get a line to fill in by
    // hand.
    if (sessao.cidcomp == CidadeComDataPorExtenso)
        return sessao.cidcomp + u' '
               + Funcoes::DataPorExtenso(sessao.Dataser.toString(QStringLiteral("dd/MM/yyyy")));
    return sessao.cidcomp + QString(48, u'_');
}

QString PalavraDoEndosso(const QString &codigo)
{
    // A code made of blanks counts as empty. The comparisons below use the code as given, and one
    // that matches neither letter is returned unchanged.
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Em branco");
    if (codigo == u"M")
        return QStringLiteral("Mandatário");
    if (codigo == u"T")
        return QStringLiteral("Translativo");
    return codigo;
}

// Builds the declaration with the wording for services when dsi is true and for goods otherwise;
// title and closing statement change, the fields do not. Bands and gaps add up to 263.5 mm, so the
// last one ends at Margem + 268.5. An added row costs another 6.5 mm of what remains of the page.
Documento DeclaracaoPorIndicacao(const Requerimento &requerimento, const Sessao &sessao, int linha, bool dsi)
{
    const LinhaDoTitulo daLinha(requerimento, linha);
    // Reads fields of the whole request, which are the same whichever line is printed; daLinha
    // reads those that vary by line.
    const auto r = [&requerimento](Campo campo) { return requerimento.texto(campo); };
    Documento documento = novoDocumento(QStringLiteral("Declaração"), linha);
    Folha f(documento.paginas.first());

    f.titulo(dsi ? QStringLiteral("PROTESTO DUPLICATA DE PRESTÃO DE SERVIÇO POR INDICAÇÃO")
                 : QStringLiteral("PROTESTO DE DUPLICATA MERCANTIL POR INDICAÇÃO"));
    f.pular(6);
    f.paragrafo(QStringLiteral("Solicitamos o protesto do título abaixo descrito por indicação, nos termos da lei nº "
                               "5.474 de 18/07/1968, com a redação data pela lei nº 6.458 de 01/11/1997 e artido 21 "
                               "do parágrafo da Lei nº 9492 de 10/09/1997. "),
                25);
    f.pular(4);

    f.campo(QStringLiteral("Devedor:"), r(Campo::devedor1));
    f.campo(QStringLiteral("CNPJ/CPF:"), r(Campo::cnpjdev1));
    f.campo(QStringLiteral("Endereço:"), r(Campo::enddev1));
    f.campo(QStringLiteral("CEP:"), r(Campo::cepdev1));
    f.campo(QStringLiteral("Bairro:"), r(Campo::bairodev1));
    f.campo(QStringLiteral("Cidade:"), r(Campo::cidadedev1));
    f.campo(QStringLiteral("UF:"), r(Campo::ufdev1));
    f.campo(QStringLiteral("Praça de Pagamento:"), r(Campo::pracadepag));
    f.pular(5);

    f.campo(QStringLiteral("Data da Emissão:"), daLinha.data(CampoLinha::DataEmissao));
    f.campo(QStringLiteral("Vencimento:"), daLinha.data(CampoLinha::Vencimento));
    f.campo(QStringLiteral("Número da Duplicata:"), daLinha.texto(CampoLinha::Numero));
    f.campo(QStringLiteral("Valor:"), daLinha.dinheiro(CampoLinha::Valor));
    f.campo(QStringLiteral("Endosso:"), PalavraDoEndosso(daLinha.texto(CampoLinha::Endosso)));
    f.pular(5);

    f.campo(QStringLiteral("Credor:"), r(Campo::Credoratual));
    f.campo(QStringLiteral("CNPJ/CPF:"), r(Campo::CNPJcred));
    f.campo(QStringLiteral("Endereço:"), r(Campo::Endecred));
    f.campo(QStringLiteral("CEP:"), r(Campo::cepcred));
    f.campo(QStringLiteral("Bairro:"), r(Campo::Bairrocred));
    f.campo(QStringLiteral("Cidade:"), r(Campo::cidadecred));
    f.campo(QStringLiteral("Uf:"), r(Campo::ufcred));
    f.pular(5);

    // Both wordings share the 32 mm band, so the signature falls at the same height in either
    // declaration.
    f.paragrafo(
        dsi ? QStringLiteral("Declaramos para os devidos fins, sob as penas da lei, que os documentos originais que "
                             "comprovam a prestação do serviço, bem como o comprovante do serviço e recebimento do "
                             "mesmo, estão em nosso poder e nos comprometemos a exibili-los a qualquer momentom quando "
                             "exigidos, no lugar em que for determinado, conforme art. 219 paragrafo 1º do provimento "
                             "18/2015-CG.")
            : QStringLiteral("Declaramos, para devidos fins, sob as penas da lei, que os documentos originais  que "
                             "comprovam a venda mercantil, bem como o comprovante de entrega e recebimento das "
                             "mercadorias, estão em nosso poder, e nos comprometemos a exibi-los a qualquer mo-mento, "
                             "quando exigidos, no lugar em que for determinado."),
        32);
    f.pular(8);
    f.centrado(LocalEData(sessao));
    // Leaves room to sign above the line.
    f.pular(16);
    f.centrado(Assinatura());
    f.centrado(QStringLiteral("Representante legal"));
    return documento;
}

// Builds the explanation from the request, the line and the description saved for it. Bands and
// gaps add up to 249 mm, 100 of them for the description, so the last band ends at Margem + 254.
// The line must be from 1 to 7, or reading the description throws and no document is returned.
Documento ExplicacaoDeJuros(const Requerimento &requerimento, const Sessao &sessao, int linha,
                            const DescricoesDeJuros &descricoes)
{
    const LinhaDoTitulo daLinha(requerimento, linha);
    const auto r = [&requerimento](Campo campo) { return requerimento.texto(campo); };
    Documento documento = novoDocumento(QStringLiteral("Explicativo"), linha);
    Folha f(documento.paginas.first());

    f.titulo(QStringLiteral("RELATÓRIO/PLANILHA EXPLICATIVO DE JUROS E ACRÉSCIMOS NOS TÍTULOS"));
    f.pular(8);
    f.campo(QStringLiteral("Credor:"), r(Campo::Credoratual));
    f.campo(QStringLiteral("CNPJ/CPF:"), r(Campo::CNPJcred));
    f.pular(4);
    f.campo(QStringLiteral("Devedor:"), r(Campo::devedor1));
    f.campo(QStringLiteral("CNPJ/CPF:"), r(Campo::cnpjdev1));
    f.pular(4);

    f.campo(QStringLiteral("Data da Emissão:"), daLinha.data(CampoLinha::DataEmissao));
    f.campo(QStringLiteral("Vencimento:"), daLinha.data(CampoLinha::Vencimento));
    f.campo(QStringLiteral("Espécie:"), PalavraDoEndosso(daLinha.texto(CampoLinha::Especie)));
    f.campo(QStringLiteral("Valor original:"), daLinha.dinheiro(CampoLinha::ValorOriginal));
    f.campo(QStringLiteral("Título"), daLinha.texto(CampoLinha::Numero));
    f.campo(QStringLiteral("Endosso:"), PalavraDoEndosso(daLinha.texto(CampoLinha::Endosso)));
    f.pular(4);
    // Bold sets the amount to be protested apart from the original amount above.
    f.campo(QStringLiteral("Valor a protestar:"), daLinha.dinheiro(CampoLinha::Valor), true);
    f.pular(4);

    // The empty value turns the row into a heading; the description follows below it across the
    // full width.
    f.campo(QStringLiteral("Descrição da dívida:"), QString());
    f.paragrafo(descricoes.texto(linha), 100);
    f.pular(10);
    f.centrado(LocalEData(sessao));
    f.pular(16);
    f.centrado(Assinatura());
    return documento;
}

} // namespace Relatorio
