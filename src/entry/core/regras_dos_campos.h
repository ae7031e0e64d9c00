#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The checks and clean-ups the entry form applies when a field is left.
// Nothing here refuses a value: the add action does that later.

// A CPF or CNPJ as the field keeps it after it is left: digits only, then
// punctuated as a CNPJ (14 digits) or a CPF (11 digits); other lengths stay
// as digits. `valido` is the check-digit test of the resulting text; an empty
// field passes.
struct DocumentoTratado {
    QString texto;
    bool valido;
};
DocumentoTratado TratarDocumento(const QString &texto);
// The colour test of a document field's text: a CPF below 15 characters,
// else a CNPJ.
bool DocumentoValido(const QString &texto);

// Whether the creditor document is a company's (14 digits) or a person's (11).
enum class TipoDePessoa { Indefinida, Fisica, Juridica };
TipoDePessoa PessoaDoDocumento(const QString &texto);

// The warnings of a date field (emission or due date) when it is left:
// "Data Inválida !" for no date, or the messages for a date after today or
// more than five years away. Several may apply; an empty list means none.
enum class TipoDeData { Emissao, Vencimento };
QStringList AvisosDaData(const QString &textoDaMascara, const QDate &hoje, TipoDeData tipo);
// The order check of the due-date field.
QString MensagemDeOrdemDasDatas();

// The protest value proposed when its empty field is entered: the original
// value, plus the charges when their column shows. Throws Erro when a value
// it needs is missing; the form logs it and leaves the field empty.
qint64 ValorAProtestarSugerido(std::optional<qint64> original, std::optional<qint64> juros, bool comJuros);

// A mask text with no digit typed ("  /  /    ", "        ").
bool MascaraVazia(const QString &texto);
