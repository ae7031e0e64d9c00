#include "remessa/core/totais.h"

#include "funcoes/datas.h"
#include "funcoes/textos.h"
#include "remessa/core/leitura.h"

namespace Remessa {
namespace {

bool ehIndicacao(const QString &especie)
{
    return especie == u"DMI" || especie == u"DRI" || especie == u"CBI";
}

} // namespace

qint64 CodigoDoPortador(const QString &codigoprinc)
{
    if (codigoprinc.isEmpty())
        return 0;
    return LerNumero(codigoprinc, QStringLiteral("O código do apresentante principal"), 3);
}

Registro MontarCabecalho(const Sessao &sessao, const QList<Registro> &titulos)
{
    using namespace Cabecalho;
    qint64 qtdTitulos = 0, qtdIndicacoes = 0, qtdOriginais = 0;
    for (const Registro &t : titulos) {
        if (t.numero(Transacao::NRCONTDEV) == 1)
            ++qtdTitulos;
        if (ehIndicacao(t.texto(Transacao::ESPECTIT)))
            ++qtdIndicacoes;
        else
            ++qtdOriginais;
    }

    Registro r(LayoutCabecalho());
    r.setNumero(IDREGI, 0);
    r.setNumero(NROCODPOR, CodigoDoPortador(sessao.Codigoprinc));
    r.setTexto(NMPORT, Funcoes::SemAcentos(sessao.apresnm));
    r.setNumero(DTMOV, Funcoes::DataComoNumero(sessao.Dataser));
    r.setTexto(IDTRRE, QStringLiteral("BFO"));
    r.setTexto(IDTRDE, QStringLiteral("SDT"));
    r.setTexto(IDTRTP, QStringLiteral("TPR"));
    r.setNumero(NRSEQREM, LerNumero(sessao.seqnum, QStringLiteral("O número sequencial da remessa"), 6));
    r.setNumero(QTREGREM, titulos.size());
    r.setNumero(QTTITREM, qtdTitulos);
    r.setNumero(QTINDREM, qtdIndicacoes);
    r.setNumero(QTORIREM, qtdOriginais);
    r.setTexto(IDAGCENT, QString());
    r.setNumero(VERLAY, 43);
    r.setTexto(COMPLREG1, sessao.Codigoprinc.isEmpty() ? sessao.codpraca + u' ' + sessao.aprescod
                                                       : sessao.codpraca);
    r.setTexto(COMPLREG2, QString());
    r.setNumero(NRSEQARQ, 1);
    return r;
}

Registro MontarRodape(const Registro &cabecalho, const QList<Registro> &titulos)
{
    using namespace Rodape;
    qint64 soma = 0;
    for (const Registro &t : titulos)
        soma += t.numero(Transacao::SDOTIT).value_or(0);

    const auto n = [&](int campo) { return cabecalho.numero(campo).value_or(0); };
    Registro r(LayoutRodape());
    r.setNumero(IDREGI, 9);
    r.setNumero(NROCODPOR, n(Cabecalho::NROCODPOR));
    r.setTexto(NOMEPORT, cabecalho.texto(Cabecalho::NMPORT));
    r.setNumero(DTMOVIM, n(Cabecalho::DTMOV));
    r.setNumero(SOMAQTD, n(Cabecalho::QTREGREM) + n(Cabecalho::QTTITREM) + n(Cabecalho::QTINDREM)
                             + n(Cabecalho::QTORIREM));
    r.setNumero(SOMAVAL, soma);
    r.setTexto(COMPLREG1, QString());
    r.setTexto(COMPLREG2, QString());
    r.setTexto(COMPLREG3, QString());
    r.setNumero(NRSEQARQ, titulos.size() + 2);
    return r;
}

} // namespace Remessa
