/*
 * Builds the one-page printed request by placing a record's values over a blank SVG form.
 * DocumentoDoRequerimento loads the drawing for the chosen layout, separates its lettering from
 * its shapes, and puts shapes, data texts and lettering on the page in that order. Where a value
 * goes is decided by the drawing itself: each layout has a table pairing an SVG element with a
 * record field, and caixaNaPagina carries that element's bounds to page millimetres with the same
 * stretch the picture receives. A table entry and the drawing must therefore agree on the
 * element's name, or building the document throws.
 */
#include "reports/core/formularios_de_requerimento.h"

#include "funcoes/numeros.h"
#include "reports/core/textos_do_desenho.h"

#include <QFile>
#include <QSvgRenderer>
#include <QTransform>
#include <stdexcept>

// Resources of a static library are registered by name, outside any namespace.
static void registrarFormularios()
{
    // A linker may drop a resource object from a static library when nothing refers to it, and the
    // ":/formularios/" paths would then fail to open. This call is the reference that keeps it.
    Q_INIT_RESOURCE(formularios);
}

namespace Relatorio {
namespace {

constexpr Qt::Alignment Esquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centro = Qt::AlignHCenter | Qt::AlignVCenter;

// The form covers almost the whole sheet: from 4 mm off the left edge and the
// top margin down to the foot of the page.
const QRectF CaixaDoDesenho(4, Margem, 202, 297 - Margem);

// The groups below are shared by several layouts, and campos() turns each field into an element
// name. Adding a field to a group thus requires a matching element in the drawing of every layout
// that uses the group, otherwise caixaNaPagina throws for that layout.
const QList<Campo> Apresentante{Campo::Apresentante, Campo::CNPJapre, Campo::enderecoapre,
                                Campo::Bairroapre,   Campo::Cidadeapre, Campo::UFapre,
                                Campo::CEPapre,      Campo::EmailApre,  Campo::Foneapre};
const QList<Campo> Credor{Campo::Credoratual, Campo::CNPJcred, Campo::Endecred,  Campo::Bairrocred, Campo::cidadecred,
                          Campo::ufcred,      Campo::cepcred,  Campo::emailcred, Campo::fonecred};
const QList<Campo> Endossante{Campo::credendossante, Campo::cnpjcredendossante};
const QList<Campo> TipoDeProtesto{Campo::comun, Campo::falimentar};
const QList<Campo> Devedor{Campo::devedor1, Campo::cnpjdev1,     Campo::enddev1,   Campo::cidadedev1, Campo::ufdev1,
                           Campo::cepdev1,  Campo::telefonedev1, Campo::bairodev1, Campo::pracadepag};
const QList<Campo> DemaisDevedores{Campo::devedor2, Campo::cnpjdev2,     Campo::enddev2, Campo::cidadedev2,
                                   Campo::ufdev2,   Campo::cepdev2,      Campo::telefonedev2, Campo::bairrodev2};
const QList<Campo> Avalista{Campo::Fiadoravalista, Campo::cnpjfiadoravalista};
const QList<Campo> Banco{Campo::banco, Campo::agencia, Campo::conta, Campo::favorecido};
const QList<Campo> Representante{Campo::Representante, Campo::cpfrepresentante, Campo::endrepresentante,
                                 Campo::rgrepresentatnte};
const QList<Campo> Portador{Campo::portador, Campo::endport, Campo::cpfport};

// The normal form strikes out an empty second title row so that nothing can
// be written into it by hand.
int tracosDaSegundaLinha(CampoLinha campo)
{
    // The counts differ by column because the dashes are set as ordinary text in boxes of
    // different widths. An empty Especie gives 15 dashes; the amount columns fall under the
    // default of 25.
    switch (campo) {
    case CampoLinha::Especie: return 15;
    case CampoLinha::Numero: return 22;
    case CampoLinha::DataEmissao: return 17;
    case CampoLinha::Vencimento: return 19;
    default: return 25;
    }
}

// Collects a layout's boxes through chained calls. The order of the calls becomes the order of the
// data texts on the page, and the size last given to pontos() applies to whatever is added next.
class Caixas {
public:
    explicit Caixas(qreal pontos) : pontos_(pontos) {}

    // Affects only boxes added afterwards, since em() copies the size into each entry; those
    // already in the list keep theirs.
    Caixas &pontos(qreal pontos)
    {
        pontos_ = pontos;
        return *this;
    }

    Caixas &campos(const QList<Campo> &campos)
    {
        for (Campo campo : campos)
            em(QStringLiteral("campo_") + NomeDoCampo(campo), campo);
        return *this;
    }

    // A box whose element is not named after the field it shows.
    Caixas &em(const QString &elemento, Campo campo, Qt::Alignment alinhamento = Esquerda, int tracos = 0)
    {
        lista.append({elemento, campo, pontos_, alinhamento, tracos});
        return *this;
    }

    // Adds the boxes of title row `n`, with CampoDaLinha finding the record field behind each
    // column. With riscarSeVazia the dashes are decided box by box, so a row filled in only partly
    // still has its empty columns struck out.
    Caixas &linha(int n, const QList<CampoLinha> &campos, bool riscarSeVazia = false)
    {
        for (CampoLinha c : campos) {
            const bool centrado = c == CampoLinha::Especie || c == CampoLinha::DataEmissao || c == CampoLinha::Vencimento;
            const Campo campo = CampoDaLinha(c, n);
            em(QStringLiteral("campo_") + NomeDoCampo(campo), campo, centrado ? Centro : Esquerda,
               riscarSeVazia ? tracosDaSegundaLinha(c) : 0);
        }
        return *this;
    }

    QList<CaixaDoFormulario> lista;

private:
    qreal pontos_;
};

const QList<CampoLinha> LinhaComJuros{CampoLinha::Especie, CampoLinha::Numero, CampoLinha::DataEmissao,
                                      CampoLinha::Vencimento, CampoLinha::ValorOriginal, CampoLinha::Juros,
                                      CampoLinha::Valor};
const QList<CampoLinha> LinhaSemJuros{CampoLinha::Especie, CampoLinha::Numero, CampoLinha::DataEmissao,
                                      CampoLinha::Vencimento, CampoLinha::ValorOriginal, CampoLinha::Valor};

QList<CaixaDoFormulario> caixasDoNormal()
{
    // The sizes follow the calls: 10 pt for presenter and creditor, 9 pt from the endorser through
    // the protest type, 8 pt only for the guarantor group. This form has two title rows, and only
    // the second is struck out when empty.
    Caixas c(10);
    c.campos(Apresentante).campos(Credor);
    c.pontos(9).campos(Endossante).linha(1, LinhaComJuros).linha(2, LinhaComJuros, true).campos(TipoDeProtesto);
    c.pontos(10).campos(Devedor);
    c.pontos(9).campos(DemaisDevedores);
    c.pontos(8).campos(Avalista);
    c.pontos(9).campos(Banco).campos({Campo::rgapres}).campos(Representante).campos(Portador);
    return c.lista;
}

QList<CaixaDoFormulario> caixasDoConvenio()
{
    // Rows 1 and 2 are set at 9 pt, while the remaining rows up to NumeroDeLinhas and everything
    // after them return to 10 pt. Empty fields stay blank here.
    Caixas c(10);
    c.campos(Apresentante).campos(Credor).campos(Endossante);
    c.pontos(9).linha(1, LinhaSemJuros).linha(2, LinhaSemJuros);
    c.pontos(10);
    for (int n = 3; n <= NumeroDeLinhas; ++n)
        c.linha(n, LinhaSemJuros);
    c.campos(TipoDeProtesto).campos(Devedor).campos(DemaisDevedores).campos(Avalista).campos(Banco);
    c.campos({Campo::rgapres});
    return c.lista;
}

QList<CaixaDoFormulario> caixasDaAssociacao()
{
    Caixas c(10);
    c.campos(Apresentante).campos(Credor).campos(Endossante);
    for (int n = 1; n <= NumeroDeLinhas; ++n)
        c.linha(n, LinhaSemJuros);
    c.campos(TipoDeProtesto).campos({Campo::falidonome, Campo::falidoend}).campos(Devedor).campos(DemaisDevedores);
    // Devedor already places pracadepag once; this second box prints the same value elsewhere on
    // the form. An element name must be unique in a drawing, hence the separate name passed to
    // em().
    c.em(QStringLiteral("campo_pracadepag_demais"), Campo::pracadepag);
    c.campos(Avalista).campos(Banco).campos({Campo::cpfrepresentante});
    return c.lista;
}

// The certificate form reuses the record: the breakdown of values sits in the
// value fields of lines 1 to 4, the fee choice in the protest-type marks, and
// the presenter signs with the representative's RG.
QList<CaixaDoFormulario> caixasDaCertidao()
{
    Caixas c(10);
    c.campos(Apresentante).linha(1, {CampoLinha::Numero, CampoLinha::DataEmissao, CampoLinha::Vencimento});
    c.campos({Campo::valororig1, Campo::valor1, Campo::valor2, Campo::valor3, Campo::valor4});
    c.campos(TipoDeProtesto).campos(Banco);
    // Representante, added next, contains this field too, so the RG is printed in two boxes with
    // different element names.
    c.em(QStringLiteral("campo_rgrepresentatnte_apresentante"), Campo::rgrepresentatnte);
    c.campos(Representante).campos(Portador).campos({Campo::rgapres});
    return c.lista;
}

QString arquivoDoDesenho(LayoutDoRequerimento layout)
{
    switch (layout) {
    case LayoutDoRequerimento::Normal: return QStringLiteral(":/formularios/normal.svg");
    case LayoutDoRequerimento::Convenio: return QStringLiteral(":/formularios/convenio.svg");
    case LayoutDoRequerimento::Associacao: return QStringLiteral(":/formularios/associacao.svg");
    case LayoutDoRequerimento::Certidao: return QStringLiteral(":/formularios/certidao.svg");
    }
    // Reached only by a value outside the enumeration, such as a number cast to it, because each
    // named layout returns above.
    throw std::invalid_argument("unknown request layout");
}

QString textoDoCampo(const Requerimento &requerimento, Campo campo)
{
    // An invalid date or an absent amount becomes an empty string, which is what lets the caller
    // put dashes in its place. An amount that is present, even zero, goes to MoedaDeCentavos.
    switch (Definicao(campo).tipo) {
    case TipoCampo::Data: {
        const QDate data = requerimento.data(campo);
        return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case TipoCampo::Dinheiro: {
        const std::optional<qint64> centavos = requerimento.centavos(campo);
        return centavos ? Funcoes::MoedaDeCentavos(*centavos) : QString();
    }
    default: return requerimento.valor(campo).toString();
    }
}

// The element's bounds in the drawing, carried onto the page the same way the
// drawing itself is stretched over its box.
QRectF caixaNaPagina(const QSvgRenderer &desenho, const QString &elemento)
{
    if (!desenho.elementExists(elemento))
        throw std::logic_error("form drawing without box " + elemento.toStdString());
    // boundsOnElement leaves out the transforms of the enclosing groups, so they are applied here.
    // Without them, an element inside a moved or scaled group would have its text placed where the
    // group stood before the transform.
    const QRectF noDesenho = desenho.transformForElement(elemento).mapRect(desenho.boundsOnElement(elemento));
    const QRectF vista = desenho.viewBoxF();
    // The two axes scale independently, as in QSvgRenderer::render over a given rectangle. With a
    // view box 404 wide starting at 0, sx is 202 / 404 = 0.5, and an element at x = 100 lands at 4
    // + 50 = 54 mm.
    const qreal sx = CaixaDoDesenho.width() / vista.width();
    const qreal sy = CaixaDoDesenho.height() / vista.height();
    return QRectF(CaixaDoDesenho.x() + (noDesenho.x() - vista.x()) * sx,
                  CaixaDoDesenho.y() + (noDesenho.y() - vista.y()) * sy, noDesenho.width() * sx,
                  noDesenho.height() * sy);
}

} // namespace

LayoutDoRequerimento SelecionarLayoutDoRequerimento(int tipoDoRequerimento, const QString &cidade,
                                                    const QString &aprescod)
{
    if (tipoDoRequerimento == 0)
        return LayoutDoRequerimento::Normal;
    if (tipoDoRequerimento == 2)
        return LayoutDoRequerimento::Certidao;
    // Any type other than 0 and 2 reaches this point, not just 1. Both comparisons are exact, so
    // "Cacoal" or "308" selects the agreement form.
    if (cidade == QLatin1String("CACOAL") && aprescod == QLatin1String("0308"))
        return LayoutDoRequerimento::Associacao;
    return LayoutDoRequerimento::Convenio;
}

const QList<CaixaDoFormulario> &CaixasDoFormulario(LayoutDoRequerimento layout)
{
    // The first call builds all four tables, whichever layout is asked for. They are never changed
    // and live until the program ends, so callers may keep the returned reference.
    static const QList<CaixaDoFormulario> normal = caixasDoNormal();
    static const QList<CaixaDoFormulario> convenio = caixasDoConvenio();
    static const QList<CaixaDoFormulario> associacao = caixasDaAssociacao();
    static const QList<CaixaDoFormulario> certidao = caixasDaCertidao();
    switch (layout) {
    case LayoutDoRequerimento::Normal: return normal;
    case LayoutDoRequerimento::Convenio: return convenio;
    case LayoutDoRequerimento::Associacao: return associacao;
    case LayoutDoRequerimento::Certidao: return certidao;
    }
    throw std::invalid_argument("unknown request layout");
}

QByteArray DesenhoDoFormulario(LayoutDoRequerimento layout)
{
    // The static initializer runs the registration once, on the first call and before any drawing
    // is opened.
    static const bool registrado = (registrarFormularios(), true);
    Q_UNUSED(registrado);
    QFile arquivo(arquivoDoDesenho(layout));
    // The drawings are compiled into the program, so a failed open means a wrong build or path
    // rather than a user's mistake; hence logic_error.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::logic_error("missing form drawing " + arquivo.fileName().toStdString());
    return arquivo.readAll();
}

Documento DocumentoDoRequerimento(LayoutDoRequerimento layout, const Requerimento &requerimento)
{
    Documento documento{QStringLiteral("Requerimento de protesto"), false, {}};
    Pagina &pagina = documento.novaPagina();
    const QByteArray svg = DesenhoDoFormulario(layout);
    const DesenhoSeparado separado = SepararTextos(svg);
    // The shapes come first because later items are painted over earlier ones.
    pagina.itens.append(Desenho{CaixaDoDesenho, separado.formas});
    // This renderer only measures and paints nothing. It loads the complete SVG, not the separated
    // shapes, to look up view box and elements.
    const QSvgRenderer desenho(svg);
    const QRectF vista = desenho.viewBoxF();
    const qreal sx = CaixaDoDesenho.width() / vista.width();
    const qreal sy = CaixaDoDesenho.height() / vista.height();
    QList<Item> textosDoFormulario;
    for (const TextoDoDesenho &t : separado.textos) {
        // A box around the baseline wide enough for the line: the text is centred
        // on the capitals' middle, about a third of the size above the baseline.
        const qreal tamanho = t.tamanho * sy;
        const qreal x = CaixaDoDesenho.x() + (t.base.x() - vista.x()) * sx;
        // For a 4 mm size and a baseline at y = 100, the middle is 100 - 1.4 = 98.6 and the box
        // runs from 94.6 to 102.6.
        const qreal meio = CaixaDoDesenho.y() + (t.base.y() - vista.y()) * sy - tamanho * 0.35;
        const qreal esquerda = CaixaDoDesenho.left(), direita = CaixaDoDesenho.right();
        QRectF caixa;
        if (t.ancora == Qt::AlignHCenter) {
            // The box must be symmetric about the anchor or the text would not centre on it, so
            // the nearer edge limits both sides. With edges at 4 and 206, an anchor at 60 gives a
            // half width of 56 and a box from 4 to 116.
            const qreal meiaLargura = std::min(x - esquerda, direita - x);
            caixa = QRectF(x - meiaLargura, meio - tamanho, 2 * meiaLargura, 2 * tamanho);
        } else if (t.ancora == Qt::AlignRight) {
            caixa = QRectF(esquerda, meio - tamanho, x - esquerda, 2 * tamanho);
        } else {
            caixa = QRectF(x, meio - tamanho, direita - x, 2 * tamanho);
        }
        Texto texto{caixa, t.texto};
        // Converts millimetres to points: a size of 4 mm becomes about 11.3 pt.
        texto.pontos = tamanho * 72.0 / 25.4;
        texto.negrito = t.negrito;
        texto.alinhamento = t.ancora | Qt::AlignVCenter;
        textosDoFormulario.append(texto);
    }
    for (const CaixaDoFormulario &caixa : CaixasDoFormulario(layout)) {
        Texto texto{caixaNaPagina(desenho, caixa.elemento), textoDoCampo(requerimento, caixa.campo)};
        // With a tracosSeVazio of 0 the replacement is an empty string too, and the text draws
        // nothing.
        if (texto.texto.isEmpty())
            texto.texto = QString(caixa.tracosSeVazio, u'-');
        texto.pontos = caixa.pontos;
        texto.alinhamento = caixa.alinhamento;
        // Appended even when empty, so that the item at position i + 1 always belongs to box i of
        // the table.
        pagina.itens.append(texto);
    }
    // The lettering goes last so that it does not shift the positions of the data texts.
    pagina.itens.append(textosDoFormulario);
    return documento;
}

} // namespace Relatorio
