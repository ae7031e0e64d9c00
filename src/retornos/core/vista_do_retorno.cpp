/*
 * Turns the codes of one return row into the words the viewer shows, and formats a single column's
 * value according to its type. Both only read the row.
 */
#include "retornos/core/vista_do_retorno.h"

#include "funcoes/codigos.h"
#include "funcoes/numeros.h"

namespace Retornos {

VistaDoRetorno MontarVista(const Retorno &r)
{
    VistaDoRetorno v;
    v.aceite = r.texto(Campo::Aceite) == u"A" ? QStringLiteral("Sim") : QStringLiteral("Não");
    // prov86 matters only when Convenio is "*"; with anything else, even empty, the regime is
    // "Custas".
    if (r.texto(Campo::Convenio) != u"*")
        v.regime = QStringLiteral("Custas");
    else
        v.regime = r.texto(Campo::prov86) == u"S" ? QStringLiteral("Provimento 86") : QStringLiteral("Convênio");
    // Any other code leaves the description empty.
    const QString d = r.texto(Campo::Diligencia);
    if (d == u"1")
        v.diligencia = QStringLiteral("Cartório");
    else if (d == u"2" || d == u"3")
        v.diligencia = QStringLiteral("AR - Correios");
    else if (d == u"4")
        v.diligencia = QStringLiteral("Sem Diligência");
    else if (d == u"25")
        v.diligencia = QStringLiteral("Urbana");
    else if (d == u"26")
        v.diligencia = QStringLiteral("Rural");
    v.devolvido = r.texto(Campo::Situacao) == u"DEVOLVIDO SEM CUSTAS";
    if (v.devolvido) {
        const QString codigos = r.texto(Campo::OutrasInf);
        // The codes are packed two characters each: "0102" yields "01" and "02". Reading stops
        // after four codes or at the end of the text.
        for (int i = 0; i < 4 && i * 2 < codigos.size(); ++i)
            v.motivos.append(QStringLiteral("Motivo da devolução: ")
                             + Funcoes::TextoIrregularidade(codigos.mid(i * 2, 2)));
    }
    return v;
}

QString TextoParaMostrar(const Retorno &r, Campo campo)
{
    // Tested before the type, because an unreadable value has an empty text and would otherwise
    // look like a missing one.
    if (r.ilegivel(campo))
        return MarcaDeIlegivel();
    switch (ColunaDe(campo).tipo) {
    case Tipo::Data: {
        return DataParaMostrar(r.data(campo));
    }
    case Tipo::Dinheiro: {
        const std::optional<qint64> c = r.centavos(campo);
        return c ? Funcoes::MoedaDeCentavos(*c) : QString();
    }
    case Tipo::Texto:
        break;
    }
    return r.texto(campo);
}

} // namespace Retornos
