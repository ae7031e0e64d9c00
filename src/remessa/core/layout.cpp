/*
 * Holds the three record layouts as constant tables and works out from them the field offsets and
 * the empty record. The enums in the header index these tables, so a field's place here and in its
 * enum must agree. The assertions check sizes at compile time, and the three accessor functions
 * hand out one shared Layout per record kind.
 */
#include "remessa/core/layout.h"

#include <array>

namespace Remessa {
namespace {

using enum Tipo;

constexpr std::array<CampoLayout, 17> cabecalho{{
    {"IDREGI", 1, N},
    {"NROCODPOR", 3, N},
    {"NMPORT", 40, A},
    {"DTMOV", 8, N},
    {"IDTRRE", 3, A},
    {"IDTRDE", 3, A},
    {"IDTRTP", 3, A},
    {"NRSEQREM", 6, N},
    {"QTREGREM", 4, N},
    {"QTTITREM", 4, N},
    {"QTINDREM", 4, N},
    {"QTORIREM", 4, N},
    {"IDAGCENT", 6, A},
    {"VERLAY", 3, N},
    {"COMPLREG1", 250, A},
    {"COMPLREG2", 254, A},
    {"NRSEQARQ", 4, N},
}};

// The order of the rows is both the order of the bytes in the record and the numbering of
// Transacao::Campo. A field added or moved here needs the same change in the enum.
constexpr std::array<CampoLayout, 39> transacao{{
    {"IDREGI", 1, N},
    {"NROCODPOR", 3, N},
    {"AGCODCED", 15, A},
    {"NMCEDFAVO", 45, A},
    {"NMSACVEND", 45, A},
    {"DOCSACAD", 14, A},
    {"ENDSACVEN", 45, A},
    {"CEPSACVEN", 8, N},
    {"CIDSACVEN", 20, A},
    {"UFSACVEN", 2, A},
    {"NOSSONRO", 15, A},
    {"ESPECTIT", 3, A},
    {"NROTITUL", 11, A},
    {"DTEMISS", 8, N},
    {"DTVCTO", 8, N},
    {"TPMOEDA", 3, N},
    {"VLRTIT", 14, N},
    {"SDOTIT", 14, N},
    {"PCAPGTO", 20, A},
    {"TPENDOSSO", 1, A},
    {"INFACEITE", 1, A},
    {"NRCONTDEV", 1, N},
    {"NMDEVEDOR", 45, A},
    {"TIPOIDEV", 3, N},
    {"NRIDDEVED", 14, N},
    {"DOCDEVED", 11, A},
    {"ENDDEVED", 45, A},
    {"CDPDEVED", 8, N},
    {"CIDDEVED", 20, A},
    {"UFDEVED", 2, A},
    {"NROCARTORI", 2, N},
    {"NROPROTCAR", 10, A},
    {"TIPOCO", 1, A},
    {"DTPROTOC", 8, N},
    {"VLCUSTACAR", 10, N, true},
    {"DECLPORTA", 1, A},
    {"DTOCORREN", 8, N},
    {"COMPLREG", 111, A},
    {"NRSEQARQ", 4, N},
}};

constexpr std::array<CampoLayout, 10> rodape{{
    {"IDREGI", 1, N},
    {"NROCODPOR", 3, N},
    {"NOMEPORT", 40, A},
    {"DTMOVIM", 8, N},
    {"SOMAQTD", 5, N},
    {"SOMAVAL", 18, N},
    {"COMPLREG1", 250, A},
    {"COMPLREG2", 250, A},
    {"COMPLREG3", 21, A},
    {"NRSEQARQ", 4, N},
}};

template <std::size_t Q>
constexpr int soma(const std::array<CampoLayout, Q> &campos)
{
    int total = 0;
    for (const auto &c : campos)
        total += c.largura;
    return total;
}

// The widths must add up to the record size, since Registro copies exactly that many bytes from
// the empty record.
static_assert(soma(cabecalho) == TamanhoDoRegistro);
static_assert(soma(transacao) == TamanhoDoRegistro);
static_assert(soma(rodape) == TamanhoDoRegistro);
// NRSEQARQ is the last member of each enum, so its value plus one is the number of fields. Two
// fields swapped within a table would still pass.
static_assert(cabecalho.size() == Cabecalho::NRSEQARQ + 1);
static_assert(transacao.size() == Transacao::NRSEQARQ + 1);
static_assert(rodape.size() == Rodape::NRSEQARQ + 1);

} // namespace

// The span does not own the table, which must outlive the Layout.
Layout::Layout(const char *descricao, std::span<const CampoLayout> campos) : descricao(descricao), campos(campos)
{
    for (const CampoLayout &c : campos) {
        // The length built so far is the offset of the next field: the header's widths 1, 3 and 40
        // give offsets 0, 1 and 4, and 44 for the fourth field.
        inicios_.append(int(vazio_.size()));
        vazio_.append(QByteArray(c.largura, c.tipo == Tipo::N ? '0' : ' '));
    }
}

int Layout::indiceDe(const QString &nome) const
{
    for (int i = 0; i < quantidade(); ++i) {
        if (nome == QLatin1StringView(campos[i].nome))
            return i;
    }
    return -1;
}

const Layout &LayoutCabecalho()
{
    // Built on the first call and kept for the life of the program. Records hold its address and
    // compare layouts by it, so there must be a single instance.
    static const Layout l("cabeçalho", cabecalho);
    return l;
}

const Layout &LayoutTransacao()
{
    static const Layout l("título", transacao);
    return l;
}

const Layout &LayoutRodape()
{
    static const Layout l("rodapé", rodape);
    return l;
}

} // namespace Remessa
