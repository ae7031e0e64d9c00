/*
 * Stateless helpers that turn a field's text, a date or an amount into a cleaned value, a verdict
 * or a message, leaving storage and display to the caller. Documents are reduced to digits,
 * punctuated by digit count and only then validated, because the validity test tells a CPF from a
 * CNPJ by the length of the punctuated text.
 */
#include "entry/core/regras_dos_campos.h"

#include "base/erro.h"
#include "funcoes/datas.h"
#include "funcoes/documentos.h"
#include "funcoes/textos.h"

namespace {

// Inserts from the last mark back to the first, so each position counts digits of the bare text:
// 12345678901 with marks at 3, 6 and 9 becomes 123.456.789-01. Going forward, each mark would
// shift the later positions by one.
QString pontuar(const QString &digitos, std::initializer_list<std::pair<int, QChar>> marcas)
{
    QString t = digitos;
    for (auto it = std::rbegin(marcas); it != std::rend(marcas); ++it)
        t.insert(it->first, it->second);
    return t;
}

} // namespace

bool DocumentoValido(const QString &texto)
{
    // A punctuated CPF has 14 characters and a punctuated CNPJ has 18; 14 bare digits would go to
    // the CPF test.
    return texto.size() < 15 ? Funcoes::CpfValido(texto) : Funcoes::CnpjValido(texto);
}

DocumentoTratado TratarDocumento(const QString &texto)
{
    QString t = Funcoes::DigitosDoDocumento(texto);
    if (t.size() == 14)
        t = pontuar(t, {{2, u'.'}, {5, u'.'}, {8, u'/'}, {12, u'-'}});
    else if (t.size() == 11)
        t = pontuar(t, {{3, u'.'}, {6, u'.'}, {9, u'-'}});
    return {t, DocumentoValido(t)};
}

TipoDePessoa PessoaDoDocumento(const QString &texto)
{
    const qsizetype n = Funcoes::DigitosDoDocumento(texto).size();
    if (n == 14)
        return TipoDePessoa::Juridica;
    if (n == 11)
        return TipoDePessoa::Fisica;
    return TipoDePessoa::Indefinida;
}

QStringList AvisosDaData(const QString &textoDaMascara, const QDate &hoje, TipoDeData tipo)
{
    const QDate d = Funcoes::DataDeTexto(textoDaMascara);
    if (!d.isValid())
        return {Funcoes::MensagemDataInvalida()};
    const QString qual = tipo == TipoDeData::Emissao ? QStringLiteral("emissão") : QStringLiteral("vencimento");
    QStringList avisos;
    if (d > hoje)
        avisos << QStringLiteral("Por favor verifique a data de %1, pois é maior que a data atual.").arg(qual);
    // The limits are exclusive: exactly 60 months away gives no warning. A date beyond 60 months
    // ahead also passes the first test and yields two warnings.
    if (d < hoje.addMonths(-60))
        avisos << QStringLiteral("Por favor verifique a data de %1, pois é menor que 5 anos.").arg(qual);
    if (d > hoje.addMonths(60))
        avisos << QStringLiteral("Por favor verifique a data de %1, pois é maior que 5 anos.").arg(qual);
    return avisos;
}

QString MensagemDeOrdemDasDatas()
{
    return QStringLiteral("A data de emissão não pode ser maior que a data de vencimento.");
}

qint64 ValorAProtestarSugerido(std::optional<qint64> original, std::optional<qint64> juros, bool comJuros)
{
    // Missing charges matter only when comJuros is set; 10000 cents plus 250 gives 10250.
    if (!original || (comJuros && !juros))
        throw Erro(QStringLiteral("\"\" não é um valor numérico válido."));
    return *original + (comJuros ? *juros : 0);
}

bool MascaraVazia(const QString &texto)
{
    return std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); });
}
