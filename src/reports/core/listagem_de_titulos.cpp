/*
 * Lays out a landscape listing of titles, one row per record, and gathers notices about debtors
 * whose document is missing or incomplete. Positions are absolute millimetres derived from the
 * constants at the top, which also fix how many rows a page takes. MontarListagemDeTitulos builds
 * the header once, copies it to each page, adds rows until the page or the table ends, and closes
 * with a numbered footer. The column table drives headings and cells alike, so its order must
 * match the order in which a row's values are listed.
 */
#include "reports/core/listagem_de_titulos.h"

#include "funcoes/datas.h"
#include "funcoes/numeros.h"
#include "remessa/core/layout.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Relatorio {
namespace {

using namespace Remessa::Transacao;

const QString Fonte = QStringLiteral("Times New Roman");

// Vertical bands of the landscape page, in mm from the top.
constexpr qreal Esquerda = Margem;
constexpr qreal Largura = 297 - 2 * Margem;
constexpr qreal AlturaDoTitulo = 7;
// The 3 is the number of title lines in cabecalho; a fourth line there would run into the headings
// unless this changes too.
constexpr qreal TopoDosCabecalhos = Margem + 3 * AlturaDoTitulo + 1;
constexpr qreal AlturaDaLinha = 4.5;
constexpr qreal TopoDoDetalhe = TopoDosCabecalhos + 6;
constexpr qreal AlturaDoRodape = 5;
constexpr qreal TopoDoRodape = 210 - Margem - AlturaDoRodape;
constexpr qreal TracoDoRodape = TopoDoRodape - 1;
// The conversion drops a partial row, so the last one ends above the footer's line. With a margin
// of 10 mm, for instance, the band is 194 - 38 = 156 mm, and 156 / 4.5 gives 34 rows.
constexpr int LinhasPorPagina = int((TracoDoRodape - TopoDoDetalhe) / AlturaDaLinha);

// Each box ends short of the next column so that neighbours never touch.
struct Coluna {
    const char16_t *titulo;
    qreal inicio;
    qreal largura;
    Qt::Alignment alinhamento;
};

constexpr Qt::Alignment AEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment ADireita = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment AoCentro = Qt::AlignHCenter | Qt::AlignVCenter;

constexpr int QuantidadeDeColunas = 11;
// These indexes are positions in Colunas and must move with it when columns are added or
// reordered.
constexpr int ColunaDoDevedor = 1;
constexpr int ColunaDoDocumento = 2;

// The blank box stands between the debtor and the document; the debtor's own
// box ends where it starts, so a long name stops there.
constexpr qreal InicioDoBranco = 68;
// Together with the start it puts the document column at 68 + 6 = 74; its 29 mm end at 103, 1 mm
// before the next column.
constexpr qreal LarguraDoBranco = 6;

// Widths fit the headings, a punctuated CNPJ, a full date, fifteen digits of
// nosso número and the largest value the fields hold, R$ 999.999.999.999,99;
// the debtor takes what is left. Every cell but the debtor is whole: wider
// letters are set smaller, never cut.
constexpr std::array<Coluna, QuantidadeDeColunas> Colunas{{
    {u"Ordem", 10, 11.5, AEsquerda},
    {u"Devedor", 22.5, InicioDoBranco - 22.5, AEsquerda},
    {u"CPF/CNPJ", InicioDoBranco + LarguraDoBranco, 29, AEsquerda},
    {u"Espécie", 104, 12, AEsquerda},
    {u"Nº do Título", 117, 20.5, AEsquerda},
    {u"Nosso Número", 138.5, 27, AEsquerda},
    {u"Emissão", 166.5, 16.5, AEsquerda},
    {u"Vencimento", 184, 18.5, AEsquerda},
    {u"Valor Original", 203.5, 33.5, ADireita},
    {u"Valor a Protestar", 238, 33.5, ADireita},
    {u"Solidário", 272.5, 14.5, AoCentro},
}};

QRectF caixaDaColuna(int coluna, qreal topo, qreal altura)
{
    return QRectF(Colunas[coluna].inicio, topo, Colunas[coluna].largura, altura);
}

// Gives a text its style only; the caller still has to set its box and content.
Texto texto(qreal pontos, bool negrito, Qt::Alignment alinhamento)
{
    Texto t;
    t.familia = Fonte;
    t.pontos = pontos;
    t.negrito = negrito;
    t.alinhamento = alinhamento;
    return t;
}

// The three centred lines and the column headings, the same on every page.
QList<Item> cabecalho(const Sessao &sessao)
{
    // The second line joins day, month, year and sequence: 5 March 2024 with sequence 1 gives
    // "B0000503.241".
    const QString linhas[] = {
        QStringLiteral("RELATÓRIO DE TÍTULOS PARA ENVIO EM ARQUIVO"),
        QStringLiteral("B000") + sessao.Dataser.toString(QStringLiteral("ddMM")) + u'.'
            + sessao.Dataser.toString(QStringLiteral("yy")) + QString::number(sessao.seqarq),
        sessao.apresnm + u' ' + sessao.aprescod,
    };
    QList<Item> itens;
    Texto titulo = texto(15, true, AoCentro);
    qreal topo = Margem;
    for (const QString &linha : linhas) {
        titulo.caixa = QRectF(Esquerda, topo, Largura, AlturaDoTitulo);
        titulo.texto = linha;
        itens.append(titulo);
        topo += AlturaDoTitulo;
    }
    for (int c = 0; c < QuantidadeDeColunas; ++c) {
        // Headings take their column's alignment so that they stand over the values, and are
        // whole, so a wide one shrinks instead of being cut.
        Texto t = texto(10, true, Colunas[c].alinhamento);
        t.caixa = caixaDaColuna(c, TopoDosCabecalhos, AlturaDaLinha);
        t.texto = QString::fromUtf16(Colunas[c].titulo);
        t.inteiro = true;
        itens.append(t);
    }
    return itens;
}

// Replaces each 9 of the mask with the next digit and copies the other characters. `digitos` must
// have at least as many characters as the mask has nines, as nothing here checks it. "00000000191"
// with the CPF mask gives "000.000.001-91".
QString pontuado(const QString &digitos, const char *mascara)
{
    QString saida(qsizetype(std::strlen(mascara)), Qt::Uninitialized);
    QChar *c = saida.data();
    qsizetype d = 0;
    for (const char *m = mascara; *m; ++m)
        *c++ = *m == '9' ? digitos[d++] : QChar::fromLatin1(*m);
    return saida;
}

// The debtor's document as printed; `aviso` receives the message about a
// document the file does not really carry.
QString documentoDoDevedor(const Remessa::Registro &r, QString &aviso)
{
    const qint64 tipo = r.numero(TIPOIDEV).value_or(0);
    // As a number the document loses its leading zeros; they are put back by the padding below.
    const QString numero = QString::number(r.numero(NRIDDEVED).value_or(0));
    if (tipo == 0) {
        aviso = QStringLiteral("Devedor sem CPF/CNPJ no arquivo. Por favor Verifgique.");
        return QStringLiteral("00.000.000/0000-00");
    }
    const bool cpf = tipo == 2;
    const int digitos = cpf ? 11 : 14;
    // A type other than 1 or 2, or a number too long for its type, is printed from the record's
    // text field with no notice. The length test also upholds what pontuado requires, since
    // padding lengthens a number but never shortens it.
    if ((tipo != 1 && !cpf) || numero.size() > digitos)
        return r.texto(DOCDEVED);
    // One or two digits can only be the check digits, and an absent number counts as "0". The
    // notice does not stop the printing: CPF 35 still comes out as "000.000.000-35".
    if (numero.size() <= 2)
        aviso = cpf ? QStringLiteral("Devedor com CPF com apenas digitos verificadores no arquivo. Por favor Verifgique.")
                    : QStringLiteral("Devedor com CNPJ apenas com digitos verificadores no arquivo. Por favor Verifgique.");
    return pontuado(numero.rightJustified(digitos, u'0'), cpf ? "999.999.999-99" : "99.999.999/9999-99");
}

QString solidario(const Remessa::Registro &r)
{
    // An absent value or any number but 1 and 2 leaves the cell empty.
    switch (r.numero(NRCONTDEV).value_or(0)) {
    case 1:
        return QStringLiteral("NÃO");
    case 2:
        return QStringLiteral("SIM");
    default:
        return {};
    }
}

void acrescentarLinha(QList<Item> &itens, int ordem, const Remessa::Registro &r, qreal topo, QString &aviso)
{
    static const Texto Celula = texto(10, false, AEsquerda);
    // Only the white background of this box shows, because the painter skips text made of spaces
    // that is not underlined.
    static const Texto Branco = [] {
        Texto t = texto(10, false, AEsquerda);
        t.texto = QStringLiteral("       ");
        t.fundo = Qt::white;
        return t;
    }();
    // Must follow the order of Colunas: the array's size is fixed, but a swapped pair would
    // compile and print under the wrong headings.
    const QString valores[QuantidadeDeColunas] = {
        QString::number(ordem),
        r.texto(NMDEVEDOR),
        documentoDoDevedor(r, aviso),
        r.texto(ESPECTIT),
        r.texto(NROTITUL),
        r.texto(NOSSONRO),
        Funcoes::TextoDeDataNumerica(r.numero(DTEMISS).value_or(0)),
        Funcoes::TextoDeDataNumerica(r.numero(DTVCTO).value_or(0)),
        Funcoes::MoedaDeCentavos(r.numero(VLRTIT).value_or(0)),
        Funcoes::MoedaDeCentavos(r.numero(SDOTIT).value_or(0)),
        solidario(r),
    };
    for (int c = 0; c < QuantidadeDeColunas; ++c) {
        // The blank box is added after the debtor's cell and before the document's, so its white
        // fill covers the former and never the latter.
        if (c == ColunaDoDocumento) {
            Texto branco = Branco;
            branco.caixa = QRectF(InicioDoBranco, topo, LarguraDoBranco, AlturaDaLinha);
            itens.append(std::move(branco));
        }
        Texto celula = Celula;
        celula.caixa = caixaDaColuna(c, topo, AlturaDaLinha);
        celula.alinhamento = Colunas[c].alinhamento;
        celula.texto = valores[c];
        celula.inteiro = c != ColunaDoDevedor;
        itens.append(std::move(celula));
    }
}

void acrescentarRodape(QList<Item> &itens, int pagina, int paginas)
{
    itens.emplaceBack(std::in_place_type<Traco>, QLineF(Esquerda, TracoDoRodape, Esquerda + Largura, TracoDoRodape));
    Texto t = texto(10, false, ADireita);
    t.caixa = QRectF(Esquerda, TopoDoRodape, Largura, AlturaDoRodape);
    t.texto = QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas);
    itens.append(std::move(t));
}

} // namespace

ListagemDeTitulos MontarListagemDeTitulos(const Remessa::TabelaRegistros &titulos, const Sessao &sessao)
{
    ListagemDeTitulos listagem;
    Documento &documento = listagem.documento;
    documento.titulo = QStringLiteral("Relatorio de títulos a serem enviados no arquivo");
    documento.paisagem = true;

    const QList<Item> topo = cabecalho(sessao);
    // Header, per row a blank box and a cell per column, the footer's line and text.
    const qsizetype itensPorPagina = topo.size() + LinhasPorPagina * (QuantidadeDeColunas + 1) + 2;
    const int quantidade = titulos.quantidade();
    // An empty table still gives its page of header and footer.
    const int paginas = std::max(1, (quantidade + LinhasPorPagina - 1) / LinhasPorPagina);
    int linha = 0;
    for (int p = 1; p <= paginas; ++p) {
        Pagina &pagina = documento.novaPagina();
        // With 34 rows this reserves 14 + 34 * 12 + 2 = 424 items; the last page may use fewer.
        pagina.itens.reserve(itensPorPagina);
        pagina.itens.append(topo);
        // `linha` runs on across pages while `n` restarts and sets the height on the page. At 34
        // rows a page, 70 records make 3 pages, the last with 2 rows.
        for (int n = 0; n < LinhasPorPagina && linha < quantidade; ++n, ++linha) {
            // Declared inside the loop so that one record's notice is not reported again for the
            // next.
            QString aviso;
            acrescentarLinha(pagina.itens, linha + 1, titulos.registro(linha), TopoDoDetalhe + n * AlturaDaLinha, aviso);
            if (!aviso.isEmpty())
                listagem.avisos.append(aviso);
        }
        acrescentarRodape(pagina.itens, p, paginas);
    }
    return listagem;
}

} // namespace Relatorio
