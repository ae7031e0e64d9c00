/*
 * Builds the table of request fields from the included field list and answers lookups in it by
 * key, by name and by title line. The enum in the header expands the same list, so a field's
 * numeric value is also its index in the table. Title-line fields convert to and from line and
 * column by arithmetic on that value.
 */
#include "entry/core/campos_requerimento.h"

#include <QHash>
#include <stdexcept>

namespace {

// The lines are the last fields of the table, eleven by eleven in the order
// of CampoLinha: a line field is found by arithmetic.
constexpr int PrimeiroDasLinhas = int(Campo::especie1);
// These checks stop the build when a change to the field list would make the arithmetic miss:
// valororgi5, for one, must stand 4 * 11 + 4 = 48 places after especie1.
static_assert(NumeroDeCampos == PrimeiroDasLinhas + NumeroDeLinhas * CamposPorLinha);
static_assert(int(Campo::declara7) == NumeroDeCampos - 1);
static_assert(int(Campo::valororgi5) == PrimeiroDasLinhas + 4 * CamposPorLinha + int(CampoLinha::ValorOriginal));
static_assert(int(Campo::nossnun2) == PrimeiroDasLinhas + CamposPorLinha + int(CampoLinha::NossoNumero));

} // namespace

const QList<DefinicaoCampo> &CamposDoRequerimento()
{
    static const QList<DefinicaoCampo> campos{
#define CAMPO(nome, tipo, tamanho, limite, mascara)                                                                  \
    {Campo::nome, QStringLiteral(#nome), TipoCampo::tipo, tamanho, limite, Mascara::mascara},
#include "entry/core/campos_do_requerimento.inc"
#undef CAMPO
    };
    return campos;
}

const DefinicaoCampo &Definicao(Campo campo)
{
    const int i = int(campo);
    if (i < 0 || i >= NumeroDeCampos)
        throw std::invalid_argument("request field out of range");
    return CamposDoRequerimento()[i];
}

const QString &NomeDoCampo(Campo campo)
{
    return Definicao(campo).nome;
}

std::optional<Campo> CampoPeloNome(const QString &nome)
{
    static const QHash<QString, Campo> campos = [] {
        QHash<QString, Campo> h;
        for (const DefinicaoCampo &d : CamposDoRequerimento())
            h.insert(d.nome, d.campo);
        return h;
    }();
    const auto achado = campos.constFind(nome);
    if (achado == campos.cend())
        return std::nullopt;
    return *achado;
}

Campo CampoDaLinha(CampoLinha campo, int linha)
{
    if (linha < 1 || linha > NumeroDeLinhas)
        throw std::out_of_range("title line out of range");
    return Campo(PrimeiroDasLinhas + (linha - 1) * CamposPorLinha + int(campo));
}

std::optional<LugarNaLinha> LugarDoCampo(Campo campo)
{
    const int i = int(campo) - PrimeiroDasLinhas;
    if (i < 0 || int(campo) >= NumeroDeCampos)
        return std::nullopt;
    return LugarNaLinha{i / CamposPorLinha + 1, CampoLinha(i % CamposPorLinha)};
}
