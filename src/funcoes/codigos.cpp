/*
 * Turns short codes into the Portuguese text that stands for them, using constant tables built
 * into the program. Five of the six lookups pass their own table to one shared search that
 * compares strings, so they differ only in their data. The irregularity lookup works on numbers:
 * it first reads the code as one or two digits and then searches a separate table, which lets two
 * spellings reach one entry. Nothing here changes after start-up, so calls need no order, and an
 * unknown code is reported by an empty text and not by an error.
 */
#include "funcoes/codigos.h"

#include "digitos.h"

#include <span>

namespace Funcoes {

namespace {

using Interno::EhDigito;
using Interno::ValorDoDigito;

// Both views point at string literals, which live as long as the program, so the tables can be
// constexpr and own no memory. A view on a temporary string would dangle here.
struct Par {
    QStringView chave;
    QStringView texto;
};

// Scans from the top and stops at the first equal key, so a key entered twice would hide its later
// entry. Neither case nor blanks are adjusted: "f" does not find the key "F". The span lets tables
// of different lengths share this one function.
QString Procurar(std::span<const Par> tabela, const QString &codigo)
{
    for (const Par &par : tabela)
        if (QStringView(codigo) == par.chave)
            return par.texto.toString();
    // Callers can tell an unknown code only by this empty text, so no table entry should carry an
    // empty text of its own.
    return {};
}

// Keys are compared as text, not as numbers, so "02" does not find "2". Codes 2 and 3 share one
// text, which means the code cannot be recovered from the text.
constexpr Par kDiligencias[] = {
    {u"1", u"CARTÓRIO"},
    {u"2", u"AR - CORREIOS"},
    {u"3", u"AR - CORREIOS"},
    {u"4", u"SEM DILIGÊNCIA"},
    {u"25", u"URBANA"},
    {u"26", u"RURAL"},
};

constexpr Par kConvenios[] = {
    {u"*", u"SIM"},
    {u"", u"NÃO"},
    {u"#", u"ME/EPP"},
};

constexpr Par kAceites[] = {
    {u"A", u"SIM"},
    {u"N", u"NÃO"},
};

constexpr Par kFalimentares[] = {
    {u"F", u"SIM"},
    {u"", u"NÃO"},
};

// Because the search is exact, each accepted spelling needs its own row, with and without the
// accent and in each letter case. A spelling that is not listed, such as "m" or "mandatÁrio",
// gives an empty text.
constexpr Par kEndossos[] = {
    {u"M", u"MANDATÁRIO"},
    {u"MANDATÁRIO", u"MANDATÁRIO"},
    {u"MANDATARIO", u"MANDATÁRIO"},
    {u"Mandatário", u"MANDATÁRIO"},
    {u"Mandatario", u"MANDATÁRIO"},
    {u"mandatario", u"MANDATÁRIO"},
    {u"mandatário", u"MANDATÁRIO"},
    {u"T", u"TRANSLATIVO"},
    {u"TRANSLATIVO", u"TRANSLATIVO"},
    {u"Translativo", u"TRANSLATIVO"},
    {u"translativo", u"TRANSLATIVO"},
    {u" ", u"EM BRANCO"},
    {u"", u"EM BRANCO"},
    {u"em branco", u"EM BRANCO"},
    {u"EM BRANCO", u"EM BRANCO"},
    {u"Em Branco", u"EM BRANCO"},
};

struct Irregularidade {
    // Held as a number so that the spellings with and without a leading zero meet in one row.
    int codigo;
    QStringView texto;
};

// The numbers jump from 71 to 98, so a row's position cannot stand in for its code; the lookup
// compares the number in each row. New rows may go anywhere as long as their number is from 0 to
// 99 and not yet used.
constexpr Irregularidade kIrregularidades[] = {
    {1, u"Data da apresentação inferior à data de vencimento."},
    {2, u"Falta de comprovante da prestação de serviço."},
    {3, u"Nome do sacado incompleto/incorreto."},
    {4, u"Nome do cedente incompleto/incorreto."},
    {5, u"Nome do sacador incompleto/incorreto."},
    {6, u"Endereço do sacado insuficiente."},
    {7, u"CNPJ/CPF do sacado inválido/incorreto."},
    {8, u"CNPJ/CPF incompatível c/ o nome do sacado/sacador/avalista."},
    {9, u"CNPJ/CPF do sacado incompatível com o tipo de documento."},
    {10, u"CNPJ/CPF do sacador incompatível com a espécie."},
    {11, u"Título aceito sem a assinatura do sacado."},
    {12, u"Título aceito rasurado ou rasgado."},
    {13, u"Título aceito - falta título (ag ced: enviar)."},
    {14, u"CEP incorreto."},
    {15, u"Praça de pagamento incompatível com endereço."},
    {16, u"Falta número do título."},
    {17, u"Título sem endosso do cedente ou irregular."},
    {18, u"Falta data de emissão do título."},
    {19, u"Título aceito: valor por extenso diferente do valor por numérico."},
    {20, u"Data de emissão posterior ao vencimento."},
    {21, u"Espécie inválida para protesto."},
    {22, u"CEP do sacado incompatível com a praça de protesto."},
    {23, u"Falta espécie do título."},
    {24, u"Saldo maior que o valor do título."},
    {25, u"Tipo de endosso inválido."},
    {26, u"Devolvido por ordem judicial."},
    {27, u"Dados do título não conferem com disquete."},
    {28, u"Sacado e Sacador/Avalista são a mesma pessoa."},
    {29, u"Corrigir a espécie do título."},
    {30, u"Aguardar um dia útil após o vencimento para protestar."},
    {31, u"Data do vencimento rasurada."},
    {32, u"Vencimento - extenso não confere com número."},
    {33, u"Falta data de vencimento no título."},
    {34, u"DM/DMI sem comprovante autenticado ou declaração."},
    {35, u"Comprovante ilegível para conferência e microfilmagem."},
    {36, u"Nome solicitado não confere com emitente ou sacado."},
    {37, u"Confirmar se são 2 emitentes. Se sim, indicar os dados dos 2."},
    {38, u"Endereço do sacado igual ao do sacador ou do portador."},
    {39, u"Endereço do apresentante incompleto ou não informado."},
    {40, u"Rua / Número inexistente no endereço."},
    {41, u"Informar a qualidade do endosso (M ou T)."},
    {42, u"Falta endosso do favorecido para o apresentante."},
    {43, u"Data da emissão rasurada."},
    {44, u"Protesto de cheque proibido - motivo 20/25/28/30 ou 35."},
    {45, u"Falta assinatura do emitente no cheque."},
    {46, u"Endereço do emitente no cheque igual ao do banco sacado."},
    {47, u"Falta o motivo da devolução no cheque ou motivo ilegível."},
    {48, u"Falta assinatura do sacador no título."},
    {49, u"Nome do apresentante não informado/incompleto/incorreto."},
    {50, u"Erro de preenchimento do título."},
    {51, u"Título com direito de regresso vencido."},
    {52, u"Título apresentado em duplicidade."},
    {53, u"Título já protestado."},
    {54, u"Letra de Câmbio vencida - falta aceite do sacado."},
    {55, u"Título - falta tradução por tradutor público."},
    {56, u"Falta declaração de saldo assinada no título."},
    {57, u"Contrato de Câmbio - falta conta gráfica."},
    {58, u"Ausência do Documento Físico."},
    {59, u"Sacado Falecido."},
    {60, u"Sacado Apresentou Quitação do Título."},
    {61, u"Título de outra jurisdição territorial."},
    {62, u"Título com emissão anterior à concordata do sacado."},
    {63, u"Sacado consta na lista de falência."},
    {64, u"Apresentante não aceita publicação de edital."},
    {65, u"Dados do sacador em branco ou inválido."},
    {66, u"Titulo sem autorização para protesto por edital."},
    {67, u"Valor divergente entre título e comprovante."},
    {68, u"Condomínio não pode ser protestado para fins falimentares."},
    {69, u"Vedada a intimação por edital para protesto falimentar."},
    {70, u"Dados do Cedente em Branco ou inválido."},
    {71, u"CNPJ/CPF do beneficiário incompatível com a espécie."},
    {98, u"Falta de tempo hábil para o repasse do dinheiro."},
};

// "7" and "07" name the same code; from 10 on only two digits do.
int CodigoDeIrregularidade(const QString &codigo)
{
    // The length is tested before any character is read, so an empty code never reaches the index.
    if (codigo.size() == 1 && EhDigito(codigo[0]))
        return ValorDoDigito(codigo[0]);
    // "07" gives 0 * 10 + 7 = 7, the same number as "7", and "98" gives 9 * 10 + 8 = 98. A blank
    // beside the digit, as in " 7", is refused.
    if (codigo.size() == 2 && EhDigito(codigo[0]) && EhDigito(codigo[1]))
        return ValorDoDigito(codigo[0]) * 10 + ValorDoDigito(codigo[1]);
    // No row has a negative number, so this value matches nothing and the caller needs no separate
    // test for malformed input.
    return -1;
}

} // namespace

QString TextoDiligencia(const QString &codigo)
{
    return Procurar(kDiligencias, codigo);
}

QString TextoConvenio(const QString &codigo)
{
    return Procurar(kConvenios, codigo);
}

QString TextoAceite(const QString &codigo)
{
    return Procurar(kAceites, codigo);
}

QString TextoFalimentar(const QString &codigo)
{
    return Procurar(kFalimentares, codigo);
}

QString TextoEndosso(const QString &codigo)
{
    return Procurar(kEndossos, codigo);
}

QString TextoIrregularidade(const QString &codigo)
{
    const int numero = CodigoDeIrregularidade(codigo);
    for (const Irregularidade &item : kIrregularidades)
        if (item.codigo == numero)
            return item.texto.toString();
    // Reached by malformed codes and by well-formed numbers without a row, such as "00" or "72".
    return {};
}

} // namespace Funcoes
