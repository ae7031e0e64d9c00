/*
 * Holds the fixed texts of the title-line lists and the rule that each kind of title imposes on
 * the other lists. A declaration item is a letter, four blanks and a text; the rule groups combine
 * such items into the list a kind offers, and Regras spreads the groups into a hash by code. A
 * caller takes an item from ItensDeEspecie, cuts its code with CodigoDoItem and passes that to
 * RegraDe. Positions in the lists carry meaning, because LinhaDeTitulo keeps its choices as
 * indices. The lists live in function-local statics built on first use, so the references returned
 * stay valid while the program runs.
 */
#include "entry/core/catalogo_de_titulos.h"

#include "funcoes/textos.h"

#include <QHash>

namespace {

// The four blanks put the text at index 5, where TextoDoItem and the explanation panel start to
// read. The letter must stay first, since it alone is stored in the record as the declaration
// code.
QString ItemDeDeclaracao(QChar letra, const QString &texto)
{
    return letra + QStringLiteral("    ") + texto;
}

// Kept without its letter so that DeclaracoesIniciais can cut the full stop before the item is put
// together.
const QString &TextoA()
{
    static const QString texto = QStringLiteral(
        "PARA OS DEMAIS TÍTULOS COM OBRIGATORIEDADE DE APRESENTAÇÃO FÍSICA DE DOCUMENTAÇÃO PARA PROTESTO.");
    return texto;
}

// The two wordings of D differ on purpose: the kind CDA offers its own
// (double blank before "POR", full stop instead of the semicolon).
const QString &DeclaracaoD_Dmi()
{
    static const QString item = ItemDeDeclaracao(u'D', QStringLiteral(
        "PARA DMI OU DSI SEM ACEITE, COM ENDOSSO MANDATO, COM DECLARAÇÃO DO CEDENTE AO PORTADOR; "
        "E PARA CDA, O APRESENTANTE DECLARA QUE ESTÁ ENCAMINHANDO POR INDICAÇÃO (AUSÊNCIA DA CDA "
        "FÍSICA), QUE A DÍVIDA FOI REGULARMENTE INSCRITA E QUE O TERMO DE INSCRIÇÃO CONTÉM TODOS "
        "OS REQUISITOS LEGAIS;"));
    return item;
}

// Both wordings start with D, so the record gets the same code whichever was offered. This one
// enters through the CDA rule, while the initial list carries the other.
const QString &DeclaracaoD_Cda()
{
    static const QString item = ItemDeDeclaracao(u'D', QStringLiteral(
        "PARA DMI OU DSI SEM ACEITE, COM ENDOSSO MANDATO, COM DECLARAÇÃO DO CEDENTE AO PORTADOR; "
        "E PARA CDA, O APRESENTANTE DECLARA QUE ESTÁ ENCAMINHANDO  POR INDICAÇÃO (AUSÊNCIA DA CDA "
        "FÍSICA), QUE A DÍVIDA FOI REGULARMENTE INSCRITA E QUE O TERMO DE INSCRIÇÃO CONTÉM TODOS "
        "OS REQUISITOS LEGAIS."));
    return item;
}

const QString &DeclaracaoC()
{
    static const QString item = ItemDeDeclaracao(u'C', QStringLiteral(
        "PARA CÉDULA DE CRÉDITO BANCÁRIO POR INDICAÇÃO, E QUE O CREDOR DECLARA ESTAR DE POSSE DA "
        "SUA ÚNICA VIA NEGOCIÁVEL DESTA CCB \u2013 ART. 41 DA LEI 10.931, DE 02/08/2004."));
    return item;
}

const QString &DeclaracaoT()
{
    static const QString item = ItemDeDeclaracao(u'T', QStringLiteral(
        "PARA TÍTULOS COM ENDOSSO TRANSLATIVO, E QUE O PORTADOR DECLARA POSSUIR A DOCUMENTAÇÃO "
        "COMPROBATÓRIA DA COMPRA/VENDA/ENTREGA DA MERCADORIA E PRESTAÇÃO DE SERVIÇOS E EXIBIRÁ "
        "ONDE E QUANDO EXIGIDA."));
    return item;
}

const QString &DeclaracaoR()
{
    static const QString item = ItemDeDeclaracao(u'R', QStringLiteral(
        "PARA TÍTULOS COM ENDOSSO TRANSLATIVO, ONDE O PORTADOR DEVE ENCAMINHAR CARTA AO CARTÓRIO, "
        "SOLICITANDO A INTIMAÇÃO/PROTESTO DO SACADOR/CEDENTE, PARA FINS DE GARANTIR O DIREITO DE "
        "REGRESSO, INFORMANDO A IDENTIFICAÇÃO DE QUEM DEVA SER INTIMADO/PROTESTADO, CONFORME O "
        "ANEXO II."));
    return item;
}

const QString &DeclaracaoA()
{
    static const QString item = ItemDeDeclaracao(u'A', TextoA());
    return item;
}

const QString &DeclaracaoE()
{
    static const QString item = ItemDeDeclaracao(u'E', QStringLiteral(
        "PARA DSI COM EMISSÃO DE NOTA FISCAL ELETRÔNICA, COM ENDOSSO MANDATO, E QUE COM DECLARAÇÃO "
        "DO CEDENTE AO PORTADOR."));
    return item;
}

const QString &DeclaracaoN()
{
    static const QString item = ItemDeDeclaracao(u'N', QStringLiteral(
        "PARA DSI COM NOTA FISCAL ELETRÔNICA, COM ENDOSSO TRANSLATIVO, E QUE O PORTADOR DECLARA "
        "POSSUIR A DOCUMENTAÇÃO COMPROBATÓRIA DA PRESTAÇÃO/RECEBIMENTO DOS SERVIÇOS E EXIBIRÁ ONDE "
        "E QUANDO EXIGIDA."));
    return item;
}

const QString &DeclaracaoP()
{
    static const QString item = ItemDeDeclaracao(u'P', QStringLiteral(
        "PARA EC, SIGNIFICANDO QUE O BANCO POSSUI AUTORIZAÇÃO DO CONDOMÍNIO PARA O ENVIO A PROTESTO "
        "DOS ENCARGOS CONDOMINIAIS, BEM COMO QUE O CONDOMÍNIO DECLAROU, SOB AS PENAS DA LEI, QUE: "
        "A) O CONDOMÍNIO EDILÍCIO ESTÁ REGULARMENTE CONSTITUÍDO, NOS TERMOS DA LEI Nº 4.591/64 E "
        "ART. 1.332 DO CÓDIGO CIVIL; B) O VALOR DA QUOTA DE RATEIO DAS DESPESAS CONDOMINIAIS FORAM "
        "APROVADAS EM ASSEMBLÉIA GERAL;"));
    return item;
}

const QString &DeclaracaoI()
{
    static const QString item = ItemDeDeclaracao(u'I', QStringLiteral(
        "PARA CDA APRESENTADA POR INDICAÇÃO PELA PGFN, QUE DECLARA QUE A DÍVIDA FOI REGULARMENTE "
        "INSCRITA E QUE O TERMO DE INSCRIÇÃO CONTÉM TODOS OS REQUISITOS LEGAIS."));
    return item;
}

const QString &DeclaracaoG()
{
    static const QString item = ItemDeDeclaracao(u'G', QStringLiteral(
        "PARA CDA APRESENTADA POR INDICAÇÃO PELA PGF, QUE DECLARA QUE A DÍVIDA FOI REGULARMENTE "
        "INSCRITA E QUE O TERMO DE INSCRIÇÃO CONTÉM TODOS OS REQUISITOS LEGAIS."));
    return item;
}

// Kinds sharing one rule, as the rule table groups them.
struct Grupo {
    // The codes must be spelled exactly as in Especies, because the lookup compares whole strings.
    QStringList codigos;
    RegraDaEspecie regra;
};

// The values of each rule follow the member order of RegraDaEspecie: acceptance open, endorsement
// open, declarations, declaration open, no declaration. CDA, for example, closes acceptance and
// endorsement and leaves the declaration open with A, D and I. The first declaration of a list
// matters most: LinhaDeTitulo selects index 0 when a kind is picked, which gives C for CBI and A
// for the other kinds, except that LC drops the selection again.
QList<Grupo> Grupos()
{
    const QStringList a{DeclaracaoA()};
    // Shared by cheques and by the duplicates and triplicates that are not by indication; DSI
    // starts with the same three and adds N and E.
    const QStringList atr{DeclaracaoA(), DeclaracaoT(), DeclaracaoR()};
    return {
        {{"CBI"}, {true, false, {DeclaracaoC()}, false, false}},
        {{"CC", "CCB", "CCC", "CCE", "CCR", "CCI", "CD", "CHP", "CRH", "CRP", "CM", "CPS", "CT",
          "DR", "NCC", "NCE", "NCI", "NCR", "NP", "NPR", "RA", "TA"},
         {true, false, a, false, false}},
        {{"DRI", "W"}, {true, true, a, false, false}},
        {{"CCJ", "CCO", "CJV", "SJ"}, {false, false, a, false, false}},
        {{"CDJ"}, {false, false, a, true, false}},
        {{"CDA"}, {false, false, {DeclaracaoA(), DeclaracaoD_Cda(), DeclaracaoI()}, true, false}},
        {{"CH"}, {false, true, atr, true, false}},
        {{"DS", "DM", "TM", "TS", "DV"}, {true, true, atr, true, false}},
        {{"DSI"}, {true, true, {DeclaracaoA(), DeclaracaoT(), DeclaracaoR(), DeclaracaoN(), DeclaracaoE()}, true, false}},
        {{"DMI"}, {true, true, {DeclaracaoA(), DeclaracaoD_Dmi()}, true, false}},
        {{"EC"}, {true, false, {DeclaracaoA(), DeclaracaoP()}, true, false}},
        {{"LC"}, {true, false, a, false, true}},
    };
}

// One entry per code, each with its own copy of the group's rule. A code listed in two groups
// would keep the rule of the later one, since insert replaces the earlier value.
const QHash<QString, RegraDaEspecie> &Regras()
{
    static const QHash<QString, RegraDaEspecie> regras = [] {
        QHash<QString, RegraDaEspecie> r;
        for (const Grupo &g : Grupos())
            for (const QString &codigo : g.codigos)
                r.insert(codigo, g.regra);
        return r;
    }();
    return regras;
}

} // namespace

// The position here is the index that LinhaDeTitulo holds for the kind, and ItensDeEspecie keeps
// the same order. A code may have at most three characters, because CodigoDoItem reads no more. A
// new kind also needs an entry in Grupos; without one RegraDe returns nullopt and the line keeps
// the lists and open states it had.
const QList<Especie> &Especies()
{
    static const QList<Especie> especies{
        {"CBI", "CÉDULA DE CRÉDITO BANCÁRIO POR INDICAÇÃO"},
        {"CC", "CONTRATO DE CÂMBIO"},
        {"CCB", "CÉDULA DE CRÉDITO BANCÁRIO"},
        {"CCC", "CÉDULA DE CRÉDITO COMERCIAL"},
        {"CCE", "CÉDULA DE CRÉDITO À EXPORTAÇÃO"},
        {"CCR", "CÉDULA DE CRÉDITO RURAL"},
        {"CCI", "CÉDULA DE CRÉDITO INDUSTRIAL"},
        {"CCJ", "CERTIDÃO DE CUSTAS JUDICIAL"},
        {"CCO", "CERTIDÃO DE CRÉDITO OAB"},
        {"CD", "CONFISSÃO DE DÍVIDA \u2013 APENAS PARA FINS DE FALÊNCIA (UMA DECLARAÇÃO DO DEVEDOR)"},
        {"CDA", "CERTIDÃO DA DÍVIDA ATIVA"},
        {"CDJ", "CERTIDÃO DE DIVIDA JUDICIAL"},
        {"CH", "CHEQUE"},
        {"CHP", "CÉDULA HIPOTECÁRIA"},
        {"CJV", "CONTA JUDICIALMENTE VERIFICADA \u2013 VERIFICAÇÃO DE LIVRO DE EMPRESA \u2013 "
                "PROTESTO DE UM PROCESSO JUDICIAL \u2013 FALÊNCIA"},
        {"CRH", "CÉDULA RURAL HIPOTECÁRIA"},
        {"CRP", "CÉDULA RURAL PIGNORATÍCIA"},
        {"CM", "CONTRATO DE MÚTUO"},
        {"CPS", "CONTA DE PRESTAÇÃO DE SERVIÇOS"},
        {"CT", "ESPÉCIE DE CONTRATO"},
        {"DR", "DUPLICATA RURAL"},
        {"DS", "DUPLICATA DE PRESTAÇÃO DE SERVIÇOS \u2013 ORIGINAL"},
        {"DSI", "DUPLICATA DE PRESTAÇÃO DE SERVIÇOS POR INDICAÇÃO \u2013 COMPROVANTE DE PRESTAÇÃO "
                "DOS SERVIÇOS"},
        {"DRI", "DUPLICATA RURAL POR INDICAÇÃO"},
        {"DM", "DUPLICATA DE VENDA MERCANTIL"},
        {"DMI", "DUPLICATA DE VENDA MERCANTIL POR INDICAÇÃO"},
        {"EC", "ENCARGOS CONDOMINIAIS"},
        {"LC", "LETRA DE CÂMBIO"},
        {"NCC", "NOTA DE CRÉDITO COMERCIAL"},
        {"NCE", "NOTA DE CRÉDITO À EXPORTAÇÃO"},
        {"NCI", "NOTA DE CRÉDITO INDUSTRIAL"},
        {"NCR", "NOTA DE CRÉDITO RURAL"},
        {"NP", "NOTA PROMISSÓRIA"},
        {"NPR", "NOTA PROMISSÓRIA RURAL"},
        {"RA", "RECIBO DE ALUGUEL \u2013 SÓ PARA PESSOA JURÍDICA (CONTRATO ALUGUEL E RECIBO)"},
        {"SJ", "SENTENÇA JUDICIAL"},
        {"TA", "TERMO DE ACORDO \u2013 EX. AÇÃO TRABALHISTA"},
        {"TM", "TRIPLICATA DE VENDA MERCANTIL"},
        {"TS", "TRIPLICATA DE PRESTAÇÃO DE SERVIÇOS"},
        {"W", "WARRANT"},
        {"DV", "DIVERSOS - (QUANDO NÃO ENQUADRAR NA RELAÇÃO ACIMA)"},
    };
    return especies;
}

const QStringList &ItensDeEspecie()
{
    static const QStringList itens = [] {
        QStringList l;
        // Padding to six puts the descriptions in one column: "W" gets five blanks, "CBI" three.
        // leftJustified does not shorten a longer code, so that would push its description to the
        // right.
        for (const Especie &e : Especies())
            l << e.codigo.leftJustified(6) + e.descricao;
        return l;
    }();
    return itens;
}

// Depends on the padding of ItensDeEspecie: "CC    CONTRATO DE CÂMBIO" gives "CC " and then "CC".
// An empty item, which stands for no selection, gives an empty code.
QString CodigoDoItem(const QString &item)
{
    return Funcoes::SemEspacos(item.left(3));
}

QString TextoDoItem(const QString &item)
{
    // In a kind item index 5 is the last padding blank, which trimmed removes; in a declaration
    // item it is already the first letter of the text. An item shorter than that gives an empty
    // string.
    return item.mid(5).trimmed();
}

// The order is fixed by LinhaDeTitulo, which stores "A" for index 0 and "N" otherwise.
const QStringList &ItensDeAceite()
{
    static const QStringList itens{QStringLiteral("COM ACEITE"), QStringLiteral("SEM ACEITE")};
    return itens;
}

// The order is fixed here too: index 1 is stored as "M" and index 2 as "T", while "EM BRANCO" at
// index 0 is stored as an empty code.
const QStringList &ItensDeEndosso()
{
    static const QStringList itens{QStringLiteral("EM BRANCO"), QStringLiteral("MANDATÁRIO"),
                                   QStringLiteral("TRANSLATIVO")};
    return itens;
}

// A new LinhaDeTitulo starts with this list and keeps it until a kind with a rule is picked, which
// puts the rule's own declarations in its place.
const QStringList &DeclaracoesIniciais()
{
    // Before a kind is chosen, A is offered without its final full stop.
    static const QStringList itens{
        DeclaracaoC(), DeclaracaoD_Dmi(), DeclaracaoT(), DeclaracaoR(),
        ItemDeDeclaracao(u'A', TextoA().chopped(1)),
        DeclaracaoE(), DeclaracaoN(), DeclaracaoP(), DeclaracaoI(), DeclaracaoG(),
    };
    return itens;
}

// The comparison is exact, so a code with blanks left in it finds nothing. The rule is returned as
// a copy, and changing it does not touch the table.
std::optional<RegraDaEspecie> RegraDe(const QString &codigo)
{
    const auto it = Regras().constFind(codigo);
    if (it == Regras().constEnd())
        return std::nullopt;
    return *it;
}
