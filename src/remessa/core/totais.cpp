/*
 * Counts the titles of a file and builds the two records that frame them. The titles must have
 * gone through Totais::contar before MontarCabecalho reads the counts. MontarRodape then takes
 * that finished header and the same totals, copying presenter and date from the header so both
 * ends of the file agree.
 */
#include "remessa/core/totais.h"

#include "base/erro.h"
#include "funcoes/datas.h"
#include "funcoes/textos.h"
#include "remessa/core/leitura.h"

namespace Remessa {
namespace {

bool ehIndicacao(QByteArrayView especie)
{
    return especie == "DMI" || especie == "DRI" || especie == "CBI";
}

} // namespace

void Totais::contar(const Registro &titulo)
{
    ++registros;
    // An empty optional does not equal 1, so a record without this number counts in registros but
    // not in titulos.
    if (titulo.numero(Transacao::NRCONTDEV) == 1)
        ++titulos;
    if (ehIndicacao(titulo.bytes(Transacao::ESPECTIT)))
        ++indicacoes;
    somaDosValores += titulo.numero(Transacao::SDOTIT).value_or(0);
}

qint64 CodigoDoPortador(const QString &codigoprinc)
{
    if (codigoprinc.isEmpty())
        return 0;
    return LerNumero(codigoprinc, u"O código do apresentante principal", 3);
}

Registro MontarCabecalho(const Sessao &sessao, const Totais &totais)
{
    using namespace Cabecalho;
    Registro r(LayoutCabecalho());
    r.setNumero(IDREGI, 0);
    r.setNumero(NROCODPOR, CodigoDoPortador(sessao.Codigoprinc));
    r.setTexto(NMPORT, Funcoes::SemAcentos(sessao.apresnm));
    r.setNumero(DTMOV, Funcoes::DataComoNumero(sessao.Dataser));
    r.setTexto(IDTRRE, QStringLiteral("BFO"));
    r.setTexto(IDTRDE, QStringLiteral("SDT"));
    r.setTexto(IDTRTP, QStringLiteral("TPR"));
    // Tested before the field is set so that the message can name the number: 999999 passes,
    // 1000000 is refused.
    if (sessao.seqnum < 0 || sessao.seqnum > 999999)
        throw Erro(QStringLiteral("O número sequencial da remessa (%1) não cabe em 6 dígitos.").arg(sessao.seqnum));
    r.setNumero(NRSEQREM, sessao.seqnum);
    r.setNumero(QTREGREM, totais.registros);
    r.setNumero(QTTITREM, totais.titulos);
    r.setNumero(QTINDREM, totais.indicacoes);
    // Derived by subtraction, so this count and the indications add up to the number of records.
    r.setNumero(QTORIREM, totais.registros - totais.indicacoes);
    r.setTexto(IDAGCENT, QString());
    r.setNumero(VERLAY, 43);
    // Without a Codigoprinc, NROCODPOR is 0, and aprescod is carried here after codpraca instead.
    r.setTexto(COMPLREG1, sessao.Codigoprinc.isEmpty() ? sessao.codpraca + u' ' + sessao.aprescod
                                                       : sessao.codpraca);
    r.setTexto(COMPLREG2, QString());
    r.setNumero(NRSEQARQ, 1);
    return r;
}

Registro MontarRodape(const Registro &cabecalho, const Totais &totais)
{
    using namespace Rodape;
    const auto n = [&](int campo) { return cabecalho.numero(campo).value_or(0); };
    Registro r(LayoutRodape());
    r.setNumero(IDREGI, 9);
    r.setNumero(NROCODPOR, n(Cabecalho::NROCODPOR));
    r.setTexto(NOMEPORT, cabecalho.texto(Cabecalho::NMPORT));
    r.setNumero(DTMOVIM, n(Cabecalho::DTMOV));
    // With 5 records, 4 titles and 2 indications, the header holds 3 in QTORIREM and the sum is 5
    // + 4 + 2 + 3 = 14.
    r.setNumero(SOMAQTD, n(Cabecalho::QTREGREM) + n(Cabecalho::QTTITREM) + n(Cabecalho::QTINDREM)
                             + n(Cabecalho::QTORIREM));
    r.setNumero(SOMAVAL, totais.somaDosValores);
    r.setTexto(COMPLREG1, QString());
    r.setTexto(COMPLREG2, QString());
    r.setTexto(COMPLREG3, QString());
    // The header is record 1 and the titles take 2 to n + 1, so 5 titles make the trailer record
    // 7.
    r.setNumero(NRSEQARQ, totais.registros + 2);
    return r;
}

} // namespace Remessa
