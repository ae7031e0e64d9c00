/*
 * Decides whether an entry may be added, giving the message of the first check that fails, or no
 * value when it passes them. Required boxes come first, then documents and CEPs, then the title
 * lines and their dates, and last the CEPs made of zeros. The input is only read, so the order
 * decides just which message appears when several things are wrong. Lines are numbered from 1 in
 * fields and messages, while especieEscolhida is indexed from 0.
 */
#include "remessa/core/verificacao_do_requerimento.h"

#include "funcoes/numeros.h"

namespace Remessa {
namespace {

bool algumVazio(const Requerimento &r, std::initializer_list<Campo> campos)
{
    return std::any_of(campos.begin(), campos.end(), [&r](Campo c) { return !r.preenchido(c); });
}

QString mensagemDaLinha(int linha)
{
    return QStringLiteral("Por favor preencha os dados do título da linha %1.").arg(linha);
}

// Eight characters that read as an integer, as the CEP box takes them.
bool cepValido(const QString &cep)
{
    return cep.size() == 8 && Funcoes::EhInteiro(cep);
}

} // namespace

std::optional<QString> VerificarRequerimento(const Requerimento &r, const EstadoDaEntrada &estado)
{
    if (algumVazio(r, {Campo::CNPJcred, Campo::Credoratual, Campo::Endecred, Campo::Bairrocred, Campo::cidadecred,
                       Campo::ufcred, Campo::cepcred}))
        return QStringLiteral("Por Favor preencha os dados do Credor.");
    if (algumVazio(r, {Campo::cnpjcredendossante, Campo::credendossante}))
        return QStringLiteral("Por Favor preencha os dados do Credor Endossante.");
    if (algumVazio(r, {Campo::devedor1, Campo::cnpjdev1, Campo::enddev1, Campo::bairodev1, Campo::ufdev1,
                       Campo::cepdev1, Campo::cidadedev1, Campo::pracadepag}))
        return QStringLiteral("Por Favor preencha os dados do DEVEDOR.");
    // Length only; whether it reads as a number is tested by cepValido after the document checks.
    if (r.texto(Campo::cepdev1).size() != 8)
        return QStringLiteral("Por Favor preencha corretamente o CEP do devedor.");
    if (estado.solidario
        && algumVazio(r, {Campo::cnpjdev2, Campo::devedor2, Campo::enddev2, Campo::bairrodev2, Campo::cidadedev2,
                          Campo::ufdev2, Campo::cepdev2}))
        return QStringLiteral("Por Favor preencha os dados do DEVEDOR solidário.");

    // Messages follow this order. cpfport is not among the required boxes, so it may stay empty as
    // long as it is not marked invalid.
    const std::pair<Campo, const char *> documentos[] = {
        {Campo::cnpjdev1, "Por Favor preencha corretamente o CPF/CNPJ do DEVEDOR."},
        {Campo::cnpjdev2, "Por Favor preencha corretamente o CPF/CNPJ do DEVEDOR solidário."},
        {Campo::CNPJcred, "Por Favor preencha corretamente o CPF/CNPJ do CREDOR atual."},
        {Campo::cnpjcredendossante, "Por Favor preencha corretamente o CPF/CNPJ do CREDOR Endossante."},
        {Campo::cpfport, "Por Favor preencha corretamente o CPF/CNPJ do Portador."}};
    for (const auto &[campo, mensagem] : documentos) {
        // A field absent from the hash gives false and so passes.
        if (estado.documentoInvalido.value(campo))
            return QString::fromUtf8(mensagem);
    }

    if (!cepValido(r.texto(Campo::cepdev1)))
        return QStringLiteral("Por Favor preencha corretamente o CEP do devedor.");
    if (estado.solidario && !cepValido(r.texto(Campo::cepdev2)))
        return QStringLiteral("Por Favor preencha corretamente o CEP do devedor solidário.");

    if (std::none_of(estado.especieEscolhida.begin(), estado.especieEscolhida.end(), [](bool b) { return b; }))
        return QStringLiteral("Nenhum tipo de Título foi selecionado por favor selecione o típo do título a ser "
                              "cadastrado.");
    // A line with a chosen kind needs all five boxes; lines without one are left to the second
    // loop.
    for (int k = 1; k <= NumeroDeLinhas; ++k) {
        if (!estado.especieEscolhida[k - 1])
            continue;
        for (CampoLinha c : {CampoLinha::Numero, CampoLinha::DataEmissao, CampoLinha::Vencimento,
                             CampoLinha::ValorOriginal, CampoLinha::Valor}) {
            if (!r.preenchido(CampoDaLinha(c, k)))
                return mensagemDaLinha(k);
        }
    }
    if (!estado.comum && !estado.falimentar)
        return QStringLiteral("Por favor selecione se o protesto é Comum ou Falimentar.");
    // The reverse case: a number or value typed in a line without a kind is reported too. Dates
    // are not looked at here, so a line holding just dates gets past this loop.
    for (int k = 1; k <= NumeroDeLinhas; ++k) {
        if (estado.especieEscolhida[k - 1])
            continue;
        for (CampoLinha c : {CampoLinha::Numero, CampoLinha::ValorOriginal, CampoLinha::Valor}) {
            if (r.preenchido(CampoDaLinha(c, k)))
                return mensagemDaLinha(k);
        }
    }
    for (int k = 1; k <= NumeroDeLinhas; ++k) {
        // An empty date counts as the earliest date.
        const QDate emissao = r.data(CampoDaLinha(CampoLinha::DataEmissao, k));
        const QDate vencimento = r.data(CampoDaLinha(CampoLinha::Vencimento, k));
        // Lines without a kind are compared as well. Equal dates pass, an empty issue date passes
        // with any due date, and an issue date without a due date fails.
        if (emissao.isValid() && (!vencimento.isValid() || vencimento < emissao))
            return QStringLiteral("A data de emissão da linha %1 é maior que adata de vencimento.").arg(k);
    }
    // Eight zeros have the right length, so they need a test of their own.
    if (r.texto(Campo::cepdev1) == u"00000000")
        return QStringLiteral("O CEP do devedor não pode ser 00000000 preencha com o CEP da cidade.");
    // Reads the box whether or not solidario is set; an empty box passes.
    if (r.texto(Campo::cepdev2) == u"00000000")
        return QStringLiteral("O CEP do solidário não pode ser 00000000 preencha com o CEP da cidade.");
    return std::nullopt;
}

} // namespace Remessa
