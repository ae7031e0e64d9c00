#pragma once

#include "reports/core/pagina.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A letter: paragraphs of text runs, some bold, laid out as rich text on A4
// portrait pages inside the letter's box, justified where asked, at 1.5 line
// spacing unless a paragraph asks for single spacing.
namespace Cartas {

struct Trecho {
    QString texto;
    bool negrito = false;
};

enum class Alinhamento { Esquerda, Centro, Justificado };

struct Paragrafo {
    QList<Trecho> trechos; // none: a blank paragraph
    Alinhamento alinhamento = Alinhamento::Esquerda;
    qreal pontos = 12;
    bool espacoSimples = false;
};

// The creditor who signs a letter, as the window's fields hold it.
struct Credor {
    QString documento; // normalised: a CPF below 15 characters, a CNPJ from there
    QString nome;
    QString endereco;
    QString cidade;
    QString uf;
};

// The usual paragraphs: a blank one, and one run of bold or of normal text.
Paragrafo Branco();
Paragrafo Negrito(const QString &texto, Alinhamento alinhamento = Alinhamento::Esquerda);
Paragrafo Normal(const QString &texto, Alinhamento alinhamento = Alinhamento::Justificado);

// The box of the letter on the page, in mm.
QRectF CaixaDaCarta();

// The paragraphs as the rich text the report engine lays out; every typed
// value is escaped, so it can only ever be text.
QString HtmlDaCarta(const QList<Paragrafo> &paragrafos);

// The letter on as many pages as it needs (one, unless long names and
// addresses push it further): a page break never cuts a line.
Relatorio::Documento DocumentoDaCarta(const QString &titulo, const QList<Paragrafo> &paragrafos);

// The town of a praça as the letters name it: each word capitalised, the
// small words (da, de, do, das, dos, e) in lower case, "Espigão D'Oeste"
// spelled so, then without accents and in capitals. "ESPIGÃO D OESTE" gives
// "ESPIGAO D'OESTE".
QString CidadeParaCarta(const QString &praca);

// "Cidade-RO, 05 de Março de 2024." for the date line.
QString LinhaDaData(const QString &praca, const QDate &hoje);

// The signature block: a line of "_" as long as the name plus 5, the name in
// bold, and "CPF: " or "CNPJ: " with the document (CPF when it has fewer than
// 15 characters).
QList<Paragrafo> BlocoDeAssinatura(const Credor &credor);

// An amount as the letters write it: blanks and "." (thousands separators)
// removed, "," as the decimal separator, cut (not rounded) after two
// decimals, without thousands separators: "1.234,567" gives "1234,56",
// "1234" gives "1234,00". nullopt when what remains is no number.
std::optional<QString> ValorDaCarta(const QString &texto);
// What the field keeps of a text that is no number: blanks and "." removed.
QString ValorParcialmenteLimpo(const QString &texto);

// Where the letters of one kind go: <pasta do programa>/Arquivos/<tipo>/ddMMyyyy.
QString PastaDaCarta(const QString &pastaPrograma, const QString &tipo, const QDate &hoje);
// <tipo> + ddMMyyyy + hhmmsszzz + "_" + the title number without accents,
// signs and blanks + ".PDF"
QString NomeDaCarta(const QString &tipo, const QString &numero, const QDateTime &agora);

// A document as the fields hold it (see TratarDocumento): a CPF below 15
// characters, a CNPJ from there.
bool EhCpf(const QString &documento);

} // namespace Cartas
