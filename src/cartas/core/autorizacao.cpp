/*
 * Holds the two lists of choices offered for the authorization and builds the letter from the
 * chosen indexes. The same lists supply the window's radio buttons and the letter's text, so an
 * index picked on screen names the sentence that is printed. The payment choice also decides
 * whether the bank account appears. The finished letter is a list of paragraphs in page order,
 * ending with the shared signature block.
 */
#include "cartas/core/autorizacao.h"

namespace Cartas {

// The position of an item is its identity: the window uses it as the button id and the letter
// looks the text up by it. Reordering changes what a stored index means.
const QStringList &ComoCobrar()
{
    static const QStringList itens{
        QStringLiteral("Pelo valor protestado atualizado monetariamente pelo Site do TJRO, com os juros de mora legal "
                       "de 1%a.m., conforme o cálculo processual extraído no momento da quitação."),
        QStringLiteral("Pelo valor protestado apenas sem atualização de qualquer natureza."),
    };
    return itens;
}

const QStringList &FormasDePagamento()
{
    // Built once, on the first call, and returned by reference afterwards. The office payment has
    // to stay first, because PedeDadosBancarios tests for index 0.
    static const QStringList itens{
        QStringLiteral("A vista com o pagamento no Tabelionato de Protestos."),
        QStringLiteral("Até 2 vezes diretamente com o credor."),
        QStringLiteral("Até 3 vezes diretamente com o credor."),
        QStringLiteral("Até 6 vezes diretamente com o credor."),
        QStringLiteral("Até 10 vezes diretamente com o credor."),
        QStringLiteral("Até 12 vezes diretamente com o credor."),
    };
    return itens;
}

// The single rule behind both the window's bank group and the letter's bank paragraphs, so the two
// cannot disagree.
bool PedeDadosBancarios(int formaDePagamento)
{
    return formaDePagamento == 0;
}

// The choices are read with QList::value, so an index outside the lists leaves the text after
// "VALOR: " or "FORMA DE PAGAMENTO: " empty instead of failing.
QList<Paragrafo> CartaDeAutorizacao(const DadosDaAutorizacao &d, const QString &praca, const QDate &hoje)
{
    const Credor &c = d.credor;
    QList<Paragrafo> carta{
        Negrito(QStringLiteral("AO SENHOR(A) TABELIÃ(O) DO TABELIONATO DE PROTESTOS"), Alinhamento::Centro),
        Negrito(QStringLiteral("DA COMARCA DE ") + CidadeParaCarta(praca) + QStringLiteral("-RO"), Alinhamento::Centro),
        Branco(),
        Negrito(QStringLiteral("AUTORIZAÇÃO DE QUITAÇÃO/RENEGOCIAÇÃO E CANCELAMENTO DE PROTESTO"), Alinhamento::Centro),
        Branco()};
    // Decided once for both labels, so a name headed "NOME" goes with a CPF and "RAZÃO SOCIAL"
    // with a CNPJ.
    const bool cpf = EhCpf(c.documento);
    carta << Negrito((cpf ? QStringLiteral("NOME: ") : QStringLiteral("RAZÃO SOCIAL: ")) + c.nome)
          << Negrito((cpf ? QStringLiteral("CPF Nº: ") : QStringLiteral("CNPJ Nº: ")) + c.documento)
          << Negrito(QStringLiteral("ENDEREÇO: ") + c.endereco)
          << Negrito(QStringLiteral("CIDADE: ") + c.cidade + u'-' + c.uf);
    // For the other forms of payment the bank fields are ignored, even if they still hold text.
    if (PedeDadosBancarios(d.formaDePagamento)) {
        carta << Branco() << Negrito(QStringLiteral("DADOS BANCÁRIOS PARA RECEBIMENTO DOS PAGAMENTOS"))
              << Negrito(QStringLiteral("BANCO: ") + d.banco + QStringLiteral(", AGÊNCIA: ") + d.agencia
                         + QStringLiteral(", CONTA: ") + d.conta)
              << Negrito(QStringLiteral("FAVORECIDO:") + d.favorecido);
    }
    // The bold opening and the normal remainder are two runs of one paragraph, so they flow as a
    // single justified text.
    carta << Branco()
          << Paragrafo{{{QStringLiteral("AUTORIZA, a este Tabelionato de protesto, "), true},
                        {QStringLiteral("com fundamento no provimento nº 11/2020 da CGJ/TJRO, e, no provimento nº. "
                                        "72/2018, do CNJ; a promover a quitação ou renegociação, com o consequente "
                                        "cancelamento do protesto, referente ao(s) título(s) protestados da qual figure "
                                        "como credor e esteja sob a responsabilidade desta serventia")}},
                       Alinhamento::Justificado};
    carta << Branco() << Branco() << Negrito(QStringLiteral("NAS SEGUINTES CONDIÇÕES"), Alinhamento::Justificado)
          << Branco();
    // From the conditions on, the bold stays on through the declaration, the
    // date and the signature line, up to the signer's document.
    carta << Negrito(QStringLiteral("VALOR: ") + ComoCobrar().value(d.comoCobrar), Alinhamento::Justificado)
          << Negrito(QStringLiteral("FORMA DE PAGAMENTO: ") + FormasDePagamento().value(d.formaDePagamento),
                     Alinhamento::Justificado)
          << Branco()
          << Negrito(QStringLiteral("Declaro ter sido cientificado pelo tabelionato de protesto que segundo o artigo "
                                    "14, §1º, do provimento nº 11, da CGJ/TJRO, o valor recebido para quitação da "
                                    "dívida, de forma total ou parcial, nos termos da autorização do credor, será "
                                    "creditado na conta bancária indicada pelo credor  ou será colocado a sua "
                                    "disposição no primeiro dia útil subsequente ao do recebimento, com comunicação "
                                    "por meio eletrônico ou outro equivalente. "),
                     Alinhamento::Justificado)
          << Branco() << Negrito(LinhaDaData(praca, hoje), Alinhamento::Centro) << Branco();
    // BlocoDeAssinatura returns the line of "_" as its first paragraph in normal weight. Only that
    // one is made bold here: the name already is, and the document stays normal.
    QList<Paragrafo> assinatura = BlocoDeAssinatura(c);
    for (Trecho &t : assinatura.first().trechos)
        t.negrito = true;
    return carta << assinatura;
}

} // namespace Cartas
