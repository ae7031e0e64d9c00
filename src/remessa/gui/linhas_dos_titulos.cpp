/*
 * Finds a title by one of four criteria and tells how many rows its deletion takes. Searches scan
 * the table from the top and stop at the first match, comparing text except for the debtor
 * document, which is compared as a number. The deletion count relies on a co-debtor's row standing
 * directly below the main debtor's, so the row order carries meaning.
 */
#include "remessa/gui/linhas_dos_titulos.h"

#include "funcoes/textos.h"

#include <optional>

namespace Remessa {
namespace {

using namespace Transacao;

// Gives no number when no digits are left, when another character remains or when the value
// overflows 64 bits. Leading zeros do not count: "00123" and "123" both become 123.
std::optional<qint64> numeroDoDocumento(const QString &texto)
{
    const QString digitos = Funcoes::DigitosDoDocumento(texto);
    if (digitos.isEmpty())
        return std::nullopt;
    // toLongLong on its own would also accept a sign or surrounding blanks, so each character is
    // checked first.
    for (QChar c : digitos) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 numero = digitos.toLongLong(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

int campoDoCriterio(CriterioDePesquisa criterio)
{
    switch (criterio) {
    case CriterioDePesquisa::NomeDoDevedor:
        return NMDEVEDOR;
    case CriterioDePesquisa::CpfCnpj:
        return NRIDDEVED;
    case CriterioDePesquisa::NumeroDoTitulo:
        return NROTITUL;
    case CriterioDePesquisa::NossoNumero:
        return NOSSONRO;
    }
    // Reached just for a value outside the enumeration; the debtor's name then serves as the
    // field.
    return NMDEVEDOR;
}

} // namespace

QString PerguntaDaPesquisa(CriterioDePesquisa criterio)
{
    switch (criterio) {
    case CriterioDePesquisa::NomeDoDevedor:
        return QStringLiteral("Nome do Devedor");
    case CriterioDePesquisa::CpfCnpj:
        return QStringLiteral("CPF/CNPJ do Devedor");
    case CriterioDePesquisa::NumeroDoTitulo:
        return QStringLiteral("Número do título");
    case CriterioDePesquisa::NossoNumero:
        return QStringLiteral("Nosso Número");
    }
    return {};
}

int ProcurarTitulo(const TabelaRegistros &titulos, CriterioDePesquisa criterio, const QString &valor)
{
    const int campo = campoDoCriterio(criterio);
    if (criterio == CriterioDePesquisa::CpfCnpj) {
        const std::optional<qint64> numero = numeroDoDocumento(valor);
        // Needed before the loop: two empty optionals compare equal, so an unusable input would
        // otherwise match the first record without a document number.
        if (!numero)
            return -1;
        for (int i = 0; i < titulos.quantidade(); ++i) {
            if (titulos.registro(i).numero(campo) == numero)
                return i;
        }
        return -1;
    }
    for (int i = 0; i < titulos.quantidade(); ++i) {
        if (titulos.registro(i).texto(campo) == valor)
            return i;
    }
    return -1;
}

bool LinhaDeSolidario(const Registro &registro)
{
    return registro.numero(NRCONTDEV) == 2;
}

// The row must exist in the table. With counters 1 and 2 in rows 0 and 1, row 0 gives 2 and row 1
// gives 1, so a co-debtor can be deleted alone.
int LinhasAExcluir(const TabelaRegistros &titulos, int linha)
{
    const bool principal = titulos.registro(linha).numero(NRCONTDEV) == 1;
    // The bound is tested first, so the last row never leads to a read past the end of the table.
    const bool seguidoDeSolidario = linha + 1 < titulos.quantidade() && LinhaDeSolidario(titulos.registro(linha + 1));
    return principal && seguidoDeSolidario ? 2 : 1;
}

} // namespace Remessa
