/*
 * Keeps the four list selections of one title line in step with the codes stored in the request
 * record. A pick goes through one path: check the index, keep it, store its code, then call
 * atualizar, which applies the rule of the kind and returns the panel texts. Picking a kind also
 * raises entrou_, which makes that refresh reset the other lists and store their codes again. The
 * record is held by reference and must outlive the line.
 */
#include "entry/core/linha_de_titulo.h"

#include "funcoes/datas.h"
#include "funcoes/textos.h"

#include <QVariant>
#include <stdexcept>

namespace {

// Returns an empty item for -1 or an index past the end. It is static because the caller receives
// a reference.
const QString &Item(const QStringList &itens, int indice)
{
    static const QString nenhum;
    return indice >= 0 && indice < itens.size() ? itens[indice] : nenhum;
}

// -1 passes, as it means no selection; the size of the list is already too large.
void VerificarIndice(const QStringList &itens, int indice)
{
    if (indice < -1 || indice >= itens.size())
        throw std::out_of_range("title line list index out of range");
}

} // namespace

// With dataser 15/03/2024 the limit is 15/03/2021 for convenio "S" and 15/03/2023 otherwise. A due
// date on the limit itself gives false; the day before gives true.
std::optional<bool> AvisoDeCustas(const QString &textoDoVencimento, const QDate &dataser, const QString &convenio)
{
    // The mask leaves blanks where nothing was typed yet.
    if (textoDoVencimento.size() != 10 || textoDoVencimento[8] == u' ' || textoDoVencimento[9] == u' ')
        return std::nullopt;
    const QDate vencimento = Funcoes::DataDeTexto(textoDoVencimento);
    if (!vencimento.isValid() || vencimento <= QDate(2000, 1, 1) || !dataser.isValid())
        return std::nullopt;
    // addMonths keeps the day, or takes the last day of a shorter month.
    const QDate limite = dataser.addMonths(convenio == u"S" ? -36 : -12);
    return vencimento < limite;
}

LinhaDeTitulo::LinhaDeTitulo(int linha, Requerimento &requerimento)
    : linha_(linha), requerimento_(requerimento), declaracoes_(DeclaracoesIniciais())
{
    if (linha < 1 || linha > NumeroDeLinhas)
        throw std::out_of_range("title line outside 1 to 7");
}

void LinhaDeTitulo::escolherEspecie(int indice)
{
    VerificarIndice(ItensDeEspecie(), indice);
    especie_ = indice;
    // Must be set before atualizar, which reads it to tell a new kind from a plain refresh.
    entrou_ = true;
    guardarEspecie();
    atualizar();
}

void LinhaDeTitulo::escolherAceite(int indice)
{
    VerificarIndice(ItensDeAceite(), indice);
    aceite_ = indice;
    guardarAceite();
    atualizar();
}

void LinhaDeTitulo::escolherEndosso(int indice)
{
    VerificarIndice(ItensDeEndosso(), indice);
    endosso_ = indice;
    guardarEndosso();
    atualizar();
}

void LinhaDeTitulo::escolherDeclaracao(int indice)
{
    // Checked against the current list, whose length depends on the kind last picked.
    VerificarIndice(declaracoes_, indice);
    declaracao_ = indice;
    guardarDeclaracao();
    atualizar();
}

void LinhaDeTitulo::entrarNaEspecie()
{
    guardarEspecie();
    atualizar();
}

void LinhaDeTitulo::guardarEspecie()
{
    requerimento_.setTexto(CampoDaLinha(CampoLinha::Especie, linha_),
                           CodigoDoItem(Item(ItensDeEspecie(), especie_)));
}

// No selection (-1) is stored as "N", just like "SEM ACEITE".
void LinhaDeTitulo::guardarAceite()
{
    requerimento_.setTexto(CampoDaLinha(CampoLinha::Aceite, linha_),
                           aceite_ == 0 ? QStringLiteral("A") : QStringLiteral("N"));
}

void LinhaDeTitulo::guardarEndosso()
{
    QString codigo;
    if (endosso_ == 1)
        codigo = QStringLiteral("M");
    else if (endosso_ == 2)
        codigo = QStringLiteral("T");
    requerimento_.setTexto(CampoDaLinha(CampoLinha::Endosso, linha_), codigo);
}

void LinhaDeTitulo::guardarDeclaracao()
{
    requerimento_.setTexto(CampoDaLinha(CampoLinha::Declara, linha_),
                           Funcoes::SemEspacos(Item(declaracoes_, declaracao_).left(1)));
}

// For a picked kind the outer call loads its declarations, clears acceptance and endorsement,
// selects declaration 0 and stores the three codes: CBI leaves "N", an empty endorsement and "C".
// For LC the nested refreshes reload the list and drop the selection, so the declaration is stored
// empty. Without a kind the selections stay and are stored again.
Explicacao LinhaDeTitulo::atualizar()
{
    const QString &itemDaEspecie = Item(ItensDeEspecie(), especie_);
    const QString codigo = CodigoDoItem(itemDaEspecie);

    if (const std::optional<RegraDaEspecie> regra = RegraDe(codigo)) {
        aceiteAberto_ = regra->aceiteAberto;
        endossoAberto_ = regra->endossoAberto;
        if (entrou_ || regra->semDeclaracao) {
            declaracoes_ = regra->declaracoes;
            declaracao_ = -1;
        }
        declaracaoAberta_ = regra->declaracaoAberta;
    }

    if (entrou_) {
        if (especie_ >= 0) {
            aceite_ = -1;
            endosso_ = -1;
            declaracao_ = 0;
        }
        // Cleared first, so the refreshes run by these stores do not nest again.
        entrou_ = false;
        guardarAceite();
        atualizar();
        guardarEndosso();
        atualizar();
        guardarDeclaracao();
        atualizar();
    }

    // Built last, so the texts show the selections left by the nested refreshes.
    return explicacao(codigo, itemDaEspecie);
}

Explicacao LinhaDeTitulo::explicacao(const QString &codigo, const QString &itemDaEspecie) const
{
    Explicacao e;
    e.linha = QStringLiteral("Linha: %1 - Código: ").arg(linha_, 2, 10, QLatin1Char('0')) + codigo;
    e.especie = TextoDoItem(itemDaEspecie);
    if (aceite_ == 0)
        e.aceite = QStringLiteral("Aceite: Com Aceite.");
    else if (aceite_ == 1)
        e.aceite = QStringLiteral("Aceite: Sem Aceite.");
    else
        e.aceite = QStringLiteral("Aceite: Em branco.");
    if (endosso_ == 1)
        e.endosso = QStringLiteral("Endosso: Mandatário.");
    else if (endosso_ == 2)
        e.endosso = QStringLiteral("Endosso: Translativo.");
    else
        e.endosso = QStringLiteral("Endosso: Em branco.");
    const QString &itemDaDeclaracao = Item(declaracoes_, declaracao_);
    if (itemDaDeclaracao.isEmpty())
        e.declaracao = QStringLiteral("Declaração: Sem declaração.");
    else
        e.declaracao = QStringLiteral("Declaração: Código - ") + itemDaDeclaracao.left(1)
                       + QStringLiteral(" - ") + itemDaDeclaracao.mid(5);
    return e;
}

// The closing refresh finds no rule for the empty kind, so the three lists opened here stay open.
void LinhaDeTitulo::limpar()
{
    for (CampoLinha campo : {CampoLinha::Especie, CampoLinha::Numero, CampoLinha::Vencimento,
                             CampoLinha::DataEmissao, CampoLinha::ValorOriginal, CampoLinha::Valor,
                             CampoLinha::NossoNumero})
        requerimento_.setValor(CampoDaLinha(campo, linha_), QVariant());
    especie_ = -1;
    aceite_ = -1;
    endosso_ = -1;
    declaracao_ = -1;
    aceiteAberto_ = true;
    endossoAberto_ = true;
    declaracaoAberta_ = true;
    atualizar();
}
