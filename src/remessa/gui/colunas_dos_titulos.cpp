/*
 * Defines the columns of the titles grids and turns a record's field into the text of a cell. Two
 * column lists are built on first use and shared from then on: a fixed selection for the listing
 * and one generated from the record layout. TextoDoCampo works from the field index alone, so a
 * field reads the same in either list.
 */
#include "remessa/gui/colunas_dos_titulos.h"

#include "funcoes/datas.h"
#include "funcoes/numeros.h"

namespace Remessa {
namespace {

using namespace Transacao;

// Keeps a field without a number apart from one holding 0: the first gives an empty text, the
// second "0".
QString numeroGuardado(const Registro &r, int campo)
{
    const std::optional<qint64> n = r.numero(campo);
    return n ? QString::number(*n) : QString();
}

QString aceite(const QString &codigo)
{
    if (codigo == u"A")
        return QStringLiteral("SIM");
    // An empty code counts as a refusal; any code other than A, N or empty leaves the cell blank.
    if (codigo == u"N" || codigo.isEmpty())
        return QStringLiteral("NÃO");
    return {};
}

QString endosso(const QString &codigo)
{
    if (codigo.isEmpty())
        return QStringLiteral("EM BRANCO");
    if (codigo == u"M")
        return QStringLiteral("MANDATÁRIO");
    if (codigo == u"T")
        return QStringLiteral("TRANSLATIVO");
    return {};
}

QString solidario(std::optional<qint64> contador)
{
    // An optional without a value equals neither 1 nor 2, so a missing counter ends in the empty
    // text below.
    if (contador == 1)
        return QStringLiteral("NÃO");
    if (contador == 2)
        return QStringLiteral("SIM");
    return {};
}

} // namespace

const QList<ColunaDosTitulos> &ColunasDaListagem()
{
    static const QList<ColunaDosTitulos> colunas{
        {NMDEVEDOR, QStringLiteral("Devedor"), 259},
        {INFACEITE, QStringLiteral("Aceite"), 0},
        {TPENDOSSO, QStringLiteral("Endosso"), 78},
        {DECLPORTA, QStringLiteral("Declara"), 0},
        {ESPECTIT, QStringLiteral("Especie"), 45},
        {NROTITUL, QStringLiteral("Nº do Título"), 86},
        {NOSSONRO, QStringLiteral("Nosso Número"), 111},
        {DTEMISS, QStringLiteral("Emissão"), 59},
        {DTVCTO, QStringLiteral("Vencimento"), 59},
        {VLRTIT, QStringLiteral("Valor Original"), 77},
        {SDOTIT, QStringLiteral("Valor a Protestar"), 103},
        {NRCONTDEV, QStringLiteral("Solidário"), 44},
    };
    return colunas;
}

const QList<ColunaDosTitulos> &TodasAsColunas()
{
    static const QList<ColunaDosTitulos> colunas = [] {
        QList<ColunaDosTitulos> todas;
        const Layout &layout = LayoutTransacao();
        // The loop index doubles as the field index, so column n of this list is field n of the
        // layout.
        for (int campo = 0; campo < layout.quantidade(); ++campo)
            todas.append({campo, QString::fromLatin1(layout.campos[campo].nome), 0});
        return todas;
    }();
    return colunas;
}

QString TextoDoCampo(const Registro &r, int campo)
{
    switch (campo) {
    case INFACEITE:
        return aceite(r.texto(campo));
    case TPENDOSSO:
        return endosso(r.texto(campo));
    case DTEMISS:
    case DTVCTO:
        // A date field without a number is passed on as 0, as are the amounts below; the
        // formatting function decides how 0 reads.
        return Funcoes::TextoDeDataNumerica(r.numero(campo).value_or(0));
    case VLRTIT:
    case SDOTIT:
        return Funcoes::MoedaDeCentavos(r.numero(campo).value_or(0));
    case NRCONTDEV:
        return solidario(r.numero(campo));
    default:
        // Fields of type A are read as text. The others go through their number, so leading zeros
        // are not shown: 0042 reads "42".
        return r.layout().campos[campo].tipo == Tipo::A ? r.texto(campo) : numeroGuardado(r, campo);
    }
}

} // namespace Remessa
