/*
 * Lays out the returns report as landscape A4 pages of positioned items, in millimetres; nothing
 * is drawn here. MontarRelatorioDeRetornos fills pages row by row, each starting with the same
 * title and column headings, then adds the summary, and last the footers. A row's place is its
 * slot number on the page times AlturaDaLinha, below TopoDoDetalhe, and the summary uses slots of
 * the same height.
 */
#include "retornos/core/relatorio_de_retornos.h"

#include "funcoes/codigos.h"
#include "funcoes/numeros.h"
#include "retornos/core/resumo_de_retornos.h"
#include "retornos/core/vista_do_retorno.h"

#include <array>

namespace Retornos {
namespace {

using namespace Relatorio;

constexpr qreal Esquerda = Margem;
// The landscape sheet less both margins. The columns below have fixed starts, so changing Margem
// moves the title and rules but not them.
constexpr qreal Largura = 297 - 2 * Margem;
constexpr qreal AlturaDoTitulo = 8;
constexpr qreal TopoDosCabecalhos = Margem + AlturaDoTitulo + 2;
constexpr qreal AlturaDaLinha = 4.5;
constexpr qreal TopoDoDetalhe = TopoDosCabecalhos + 6;
constexpr qreal AlturaDoRodape = 5;
constexpr qreal TopoDoRodape = 210 - Margem - AlturaDoRodape;
constexpr qreal TracoDoRodape = TopoDoRodape - 1;
// The cast drops a part row. With a Margem of 10, rows start at 26 and the footer rule is at 194:
// 168 / 4.5 = 37.3, so 37 rows.
constexpr int LinhasPorPagina = int((TracoDoRodape - TopoDoDetalhe) / AlturaDaLinha);

constexpr Qt::Alignment AEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment ADireita = Qt::AlignRight | Qt::AlignVCenter;

// The columns must not overlap: Devedor runs from 50 to 50 + 62 = 112 and Espécie starts at 113.
// The last one ends at 263 + 24 = 287. `titulo` must be zero-terminated, since fromUtf16 gets no
// length.
struct ColunaDoRelatorio {
    const char16_t *titulo;
    qreal inicio;
    qreal largura;
    Qt::Alignment alinhamento;
    bool inteiro;
};

// Dates, codes and amounts are whole (set smaller, never cut); names may be cut.
constexpr std::array<ColunaDoRelatorio, 10> ColunasDoRelatorio{{
    {u"Protocolo", 10, 21, AEsquerda, true},
    {u"Data", 32, 17, AEsquerda, true},
    {u"Devedor", 50, 62, AEsquerda, false},
    {u"Espécie", 113, 11, AEsquerda, true},
    {u"Nº do título", 125, 21, AEsquerda, true},
    {u"Vencimento", 147, 17, AEsquerda, true},
    {u"Valor", 165, 30, ADireita, true},
    {u"Diligência", 197, 26, AEsquerda, false},
    {u"Situação", 224, 38, AEsquerda, false},
    {u"Data da Sit.", 263, 24, AEsquerda, true},
}};

// Sets only the look; callers fill in caixa and texto, and inteiro where the text must not be cut.
Texto texto(qreal pontos, bool negrito, Qt::Alignment alinhamento)
{
    Texto t;
    t.familia = QStringLiteral("Arial");
    t.pontos = pontos;
    t.negrito = negrito;
    t.alinhamento = alinhamento;
    return t;
}

QList<Item> cabecalho()
{
    QList<Item> itens;
    Texto titulo = texto(14, true, Qt::AlignHCenter | Qt::AlignVCenter);
    titulo.caixa = QRectF(Esquerda, Margem, Largura, AlturaDoTitulo);
    titulo.texto = QStringLiteral("RETORNO DE TÍTULOS");
    itens.append(titulo);
    for (const ColunaDoRelatorio &c : ColunasDoRelatorio) {
        Texto t = texto(9, true, c.alinhamento);
        t.caixa = QRectF(c.inicio, TopoDosCabecalhos, c.largura, AlturaDaLinha);
        t.texto = QString::fromUtf16(c.titulo);
        // Headings are kept whole even over columns whose values may be cut.
        t.inteiro = true;
        itens.append(t);
    }
    itens.emplaceBack(std::in_place_type<Traco>,
                      QLineF(Esquerda, TopoDoDetalhe - 1, Esquerda + Largura, TopoDoDetalhe - 1));
    return itens;
}

void acrescentarLinha(QList<Item> &itens, const Retorno &r, qreal topo)
{
    // Unreadable is tested first, since such a field has no code to translate.
    const QString diligencia =
        r.ilegivel(Campo::Diligencia) ? MarcaDeIlegivel() : Funcoes::TextoDiligencia(r.texto(Campo::Diligencia));
    // Same order as ColunasDoRelatorio: the loop pairs the two by index, so a new column needs an
    // entry in both.
    const QString valores[] = {
        TextoParaMostrar(r, Campo::Protocolo), TextoParaMostrar(r, Campo::DataProtoc),
        TextoParaMostrar(r, Campo::Devedor),   TextoParaMostrar(r, Campo::Especie),
        TextoParaMostrar(r, Campo::Nrotit),    TextoParaMostrar(r, Campo::Vencimento),
        TextoParaMostrar(r, Campo::ValorProt), diligencia,
        TextoParaMostrar(r, Campo::Situacao),  TextoParaMostrar(r, Campo::DataSituacao),
    };
    for (std::size_t c = 0; c < ColunasDoRelatorio.size(); ++c) {
        Texto t = texto(9, false, ColunasDoRelatorio[c].alinhamento);
        t.caixa = QRectF(ColunasDoRelatorio[c].inicio, topo, ColunasDoRelatorio[c].largura, AlturaDaLinha);
        t.texto = valores[c];
        t.inteiro = ColunasDoRelatorio[c].inteiro;
        itens.append(std::move(t));
    }
}

// The summary's lines: a heading, then one per situation and the total.
QList<std::pair<QString, QString>> linhasDoResumo(const QList<Retorno> &todas, const QList<int> &linhas)
{
    QList<std::pair<QString, QString>> resumo;
    int titulos = 0;
    qint64 total = 0;
    // Amounts are added in whole cents and formatted only afterwards, so the total carries no
    // rounding.
    for (const SituacaoResumida &s : Resumir(todas, linhas)) {
        const QString nome = s.situacao.isEmpty() ? QStringLiteral("(sem situação)") : s.situacao;
        resumo.append({nome + QStringLiteral(": ") + (s.titulos == 1 ? QStringLiteral("1 título")
                                                                       : QStringLiteral("%1 títulos").arg(s.titulos)),
                       Funcoes::MoedaDeCentavos(s.centavos)});
        titulos += s.titulos;
        total += s.centavos;
    }
    // Appended even when there are no situations, so the last entry is the total;
    // acrescentarResumo relies on that to set it in bold.
    resumo.append({QStringLiteral("TOTAL: ") + (titulos == 1 ? QStringLiteral("1 título")
                                                             : QStringLiteral("%1 títulos").arg(titulos)),
                   Funcoes::MoedaDeCentavos(total)});
    return resumo;
}

void acrescentarResumo(QList<Item> &itens, const QList<std::pair<QString, QString>> &resumo, qreal topo)
{
    Texto titulo = texto(10, true, AEsquerda);
    titulo.caixa = QRectF(Esquerda, topo, Largura, AlturaDaLinha);
    titulo.texto = QStringLiteral("RESUMO POR SITUAÇÃO (VALOR A PROTESTAR)");
    itens.append(titulo);
    for (qsizetype i = 0; i < resumo.size(); ++i) {
        // The heading takes the first slot, so entry i goes i + 1 slots down.
        const qreal y = topo + (i + 1) * AlturaDaLinha;
        const bool total = i == resumo.size() - 1;
        Texto nome = texto(9, total, AEsquerda);
        nome.caixa = QRectF(Esquerda, y, 110, AlturaDaLinha);
        nome.texto = resumo[i].first;
        itens.append(nome);
        Texto valor = texto(9, total, ADireita);
        valor.caixa = QRectF(Esquerda + 112, y, 43, AlturaDaLinha);
        valor.texto = resumo[i].second;
        valor.inteiro = true;
        itens.append(valor);
    }
}

} // namespace

Relatorio::Documento MontarRelatorioDeRetornos(const QList<Retorno> &todas, const QList<int> &linhas)
{
    Documento documento;
    documento.titulo = QStringLiteral("Retorno de títulos");
    documento.paisagem = true;
    const QList<Item> topo = cabecalho();
    // Called before the int of the same name is declared, which hides the function from there on.
    const QList<std::pair<QString, QString>> resumo = linhasDoResumo(todas, linhas);
    // The summary follows the last row after a blank line: heading and lines.
    const int linhasDoResumo = int(resumo.size()) + 2;

    qsizetype linha = 0;
    int usadas = LinhasPorPagina; // of the current page; full: a new page first
    while (linha < linhas.size()) {
        if (usadas == LinhasPorPagina) {
            documento.novaPagina().itens.append(topo);
            usadas = 0;
        }
        acrescentarLinha(documento.paginas.last().itens, todas[linhas[linha]], TopoDoDetalhe + usadas * AlturaDaLinha);
        ++linha;
        ++usadas;
    }
    // With three situations the list has 4 lines and needs 6 slots: on a page of 37, 31 used rows
    // leave room and 32 do not. When there are no rows, the first page is opened here, so the
    // report still shows its headings and a total.
    if (documento.paginas.isEmpty() || usadas + linhasDoResumo > LinhasPorPagina) {
        documento.novaPagina().itens.append(topo);
        usadas = 0;
    } else {
        // This is the blank line; on a fresh page the summary starts in the first slot without it.
        ++usadas;
    }
    acrescentarResumo(documento.paginas.last().itens, resumo, TopoDoDetalhe + usadas * AlturaDaLinha);

    // A second pass over the pages, because their number is known only once the summary has been
    // placed.
    const qsizetype paginas = documento.paginas.size();
    for (qsizetype p = 0; p < paginas; ++p) {
        QList<Item> &itens = documento.paginas[p].itens;
        itens.emplaceBack(std::in_place_type<Traco>, QLineF(Esquerda, TracoDoRodape, Esquerda + Largura, TracoDoRodape));
        Texto rodape = texto(9, false, ADireita);
        rodape.caixa = QRectF(Esquerda, TopoDoRodape, Largura, AlturaDoRodape);
        rodape.texto = QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas);
        itens.append(std::move(rodape));
    }
    return documento;
}

} // namespace Retornos
