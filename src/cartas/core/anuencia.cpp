/*
 * Composes the consent letter as a list of paragraphs, from the heading for the protest office
 * down to the signature block, and names the folder and file its PDF goes to. It formats no page
 * and writes no file: the paragraphs are laid out elsewhere, and the caller creates the folder.
 * The date and time come in as arguments, so the same input gives the same letter and name.
 */
#include "cartas/core/anuencia.h"

#include "funcoes/textos.h"

#include <QDir>

namespace Cartas {

namespace {

// A paragraph without runs; HtmlDaCarta gives it a non-breaking blank, which makes it an empty
// line.
Paragrafo branco()
{
    return {};
}

Paragrafo negrito(const QString &texto, Alinhamento a = Alinhamento::Esquerda)
{
    return {{{texto, true}}, a};
}

Paragrafo normal(const QString &texto, Alinhamento a = Alinhamento::Justificado)
{
    return {{{texto}}, a};
}

} // namespace

QList<Paragrafo> CabecalhoAoTabelionato(const QString &praca)
{
    return {negrito(QStringLiteral("ILUSTRÍSSIMO(A) SENHOR(A). TABELIÃ(O) DE PROTESTO DE TÍTULOS"), Alinhamento::Centro),
            negrito(QStringLiteral("TABELIONATO DE PROTESTO DE ") + CidadeParaCarta(praca) + QStringLiteral("-RO"),
                    Alinhamento::Centro)};
}

QList<Paragrafo> CartaDeAnuencia(const DadosDaAnuencia &d, const QString &praca, const QDate &hoje)
{
    QList<Paragrafo> carta = CabecalhoAoTabelionato(praca);
    carta << branco() << branco();
    Paragrafo titulo = negrito(QStringLiteral("CARTA DE ANUÊNCIA"), Alinhamento::Centro);
    titulo.pontos = 14;
    carta << titulo << branco() << branco();
    // The wording depends only on the length of the document, so an empty field also reads as a
    // natural person with a CPF.
    const QString qualificacao = EhCpf(d.documentoDoCredor)
                                     ? QStringLiteral(", pessoa fisica, portadora do CPF Nº ")
                                     : QStringLiteral(", pessoa jurídica de direito privado, devidamente inscrita no "
                                                      "CNPJ Nº ");
    // Separate runs let the creditor's name and document alone be bold. The runs are joined as
    // they stand, so each plain one must bring its own commas and blanks.
    carta << Paragrafo{{{QStringLiteral("De acordo com o art. 26 da Lei nº. 9.492 de 10/09/1997, ")},
                        {d.credor, true},
                        {qualificacao},
                        {d.documentoDoCredor, true},
                        {QStringLiteral(", com endereço a ") + d.endereco + QStringLiteral(", ") + d.cidade + u'-' + d.uf
                         + QStringLiteral(", vem à presença de Vossa Senhoria, requerer o cancelamento do protesto do "
                                          "título, em nome de:")}},
                       Alinhamento::Justificado};
    carta << branco() << branco();
    carta << negrito(QStringLiteral("Devedor: ") + d.devedor);
    carta << negrito((EhCpf(d.documentoDoDevedor) ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: "))
                     + d.documentoDoDevedor);
    carta << branco()
          << normal(QStringLiteral("Pela presente informamos que o título abaixo descrito, encontra-se devidamente "
                                   "quitado."))
          << branco();
    // The list's text starts with the code, so three characters leave the description out of the
    // letter.
    carta << negrito(QStringLiteral("Titulo: ") + d.especie.left(3) + u' ' + d.numero);
    carta << negrito(QStringLiteral("Vencimento: ") + d.vencimento);
    carta << negrito(QStringLiteral("Valor: ") + d.valor);
    carta << branco() << normal(QStringLiteral("Sendo assim, não nos opomos ao cancelamento do mesmo.")) << branco();
    carta << normal(LinhaDaData(praca, hoje), Alinhamento::Centro);
    carta << branco();
    carta << BlocoDeAssinatura(d.credor, d.documentoDoCredor);
    return carta;
}

QString PastaDaAnuencia(const QString &pastaPrograma, const QDate &hoje)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("Arquivos/Anuencia/") + hoje.toString(QStringLiteral("ddMMyyyy")));
}

QString NomeDaAnuencia(const QString &numero, const QDateTime &agora)
{
    // The time goes down to the millisecond, which keeps letters for the same title apart: number
    // 123 on 5 March 2024 at 14:07:09.045 gives "Anuencia05032024140709045_123.PDF".
    return QStringLiteral("Anuencia") + agora.toString(QStringLiteral("ddMMyyyy")) + agora.toString(QStringLiteral("hhmmsszzz"))
           + u'_' + Funcoes::SemEspacos(Funcoes::SemAcentosESinais(numero)) + QStringLiteral(".PDF");
}

} // namespace Cartas
