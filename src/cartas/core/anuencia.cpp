/*
 * Builds the consent letter as a flat list of paragraphs, from top to bottom: addressee, title,
 * creditor's statement, debtor, title data, date and signature. It does no layout and reads no
 * clock; the caller passes the praça and the day, and the order of the appends is the order on the
 * page.
 */
#include "cartas/core/anuencia.h"

namespace Cartas {

QList<Paragrafo> CartaDeAnuencia(const DadosDaAnuencia &d, const QString &praca, const QDate &hoje)
{
    QList<Paragrafo> carta{
        Negrito(QStringLiteral("ILUSTRÍSSIMO(A) SENHOR(A). TABELIÃ(O) DE PROTESTO DE TÍTULOS"), Alinhamento::Centro),
        Negrito(QStringLiteral("TABELIONATO DE PROTESTO DE ") + CidadeParaCarta(praca) + QStringLiteral("-RO"),
                Alinhamento::Centro),
        Branco(), Branco()};
    Paragrafo titulo = Negrito(QStringLiteral("CARTA DE ANUÊNCIA"), Alinhamento::Centro);
    // Larger than the 12 points a paragraph has by default.
    titulo.pontos = 14;
    carta << titulo << Branco() << Branco();
    // The wording follows the length of the creditor's document: "123.456.789-09" has 14
    // characters and gets the CPF text, while a punctuated CNPJ has 18 and gets the other.
    const QString qualificacao = EhCpf(d.credor.documento)
                                     ? QStringLiteral(", pessoa fisica, portadora do CPF Nº ")
                                     : QStringLiteral(", pessoa jurídica de direito privado, devidamente inscrita no "
                                                      "CNPJ Nº ");
    // One paragraph of several runs, so that only the creditor's name and document are bold inside
    // the justified text.
    carta << Paragrafo{{{QStringLiteral("De acordo com o art. 26 da Lei nº. 9.492 de 10/09/1997, ")},
                        {d.credor.nome, true},
                        {qualificacao},
                        {d.credor.documento, true},
                        {QStringLiteral(", com endereço a ") + d.credor.endereco + QStringLiteral(", ") + d.credor.cidade + u'-' + d.credor.uf
                         + QStringLiteral(", vem à presença de Vossa Senhoria, requerer o cancelamento do protesto do "
                                          "título, em nome de:")}},
                       Alinhamento::Justificado};
    carta << Branco() << Branco();
    carta << Negrito(QStringLiteral("Devedor: ") + d.devedor);
    carta << Negrito((EhCpf(d.documentoDoDevedor) ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: "))
                     + d.documentoDoDevedor);
    carta << Branco()
          << Normal(QStringLiteral("Pela presente informamos que o título abaixo descrito, encontra-se devidamente "
                                   "quitado."))
          << Branco();
    // Only the first three characters of the kind list's text are printed, which leaves its
    // description out of the letter.
    carta << Negrito(QStringLiteral("Titulo: ") + d.especie.left(3) + u' ' + d.numero);
    carta << Negrito(QStringLiteral("Vencimento: ") + d.vencimento);
    carta << Negrito(QStringLiteral("Valor: ") + d.valor);
    carta << Branco() << Normal(QStringLiteral("Sendo assim, não nos opomos ao cancelamento do mesmo.")) << Branco();
    carta << Normal(LinhaDaData(praca, hoje), Alinhamento::Centro);
    carta << Branco();
    // Appends the block's three paragraphs one after the other: line, name and document.
    carta << BlocoDeAssinatura(d.credor);
    return carta;
}

} // namespace Cartas
