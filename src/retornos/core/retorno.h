#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// A return record of the notary's office (table `retorno`), as the program
// and vortelan-admin read and write it.
//
// Stored forms: plain columns hold their server types; the encrypted columns
// hold, before encryption, dates as yyyy-mm-dd and amounts as a plain
// decimal with a dot and at most two decimals ("1234.5", "-0.07"), never a
// thousands separator, so that an amount stays exact cents end to end.
namespace Retornos {

enum class Campo {
    Praca,
    Apres,
    Protocolo,
    DataProtoc,
    NMArquivo,
    Convenio,
    Situacao,
    DataSituacao,
    Devedor,
    cnpj,
    Cidade,
    credorAtual,
    cnpjcredor,
    credorendosa,
    Cedente,
    Diligencia,
    Falimentar,
    Especie,
    Nrotit,
    NossoNumero,
    Aceite,
    Endosso,
    Declaracao,
    Emissao,
    Vencimento,
    ValorOrig,
    ValorProt,
    Custas,
    OutrasInf,
    prov86,
};
constexpr int QuantosCampos = int(Campo::prov86) + 1;

enum class Tipo { Texto, Data, Dinheiro };

struct Coluna {
    Campo campo;
    QString nome; // as in the table
    Tipo tipo;
    bool cifrada;
    int tamanho; // characters of a text in clear; 0 for dates and amounts
};

// Every column of the table but its key, in the table's order.
const QList<Coluna> &Colunas();
const Coluna &ColunaDe(Campo campo);
// The column of that name (exactly as in the table); nullopt for none.
std::optional<Campo> CampoDeNome(const QString &nome);

// An amount's stored form as cents; nullopt when it is not that form.
std::optional<qint64> CentavosArmazenados(const QString &texto);
QString TextoArmazenadoDeCentavos(qint64 centavos);
// A date's stored form; an invalid date when it is not that form.
QDate DataArmazenada(const QString &texto);
QString TextoArmazenadoDeData(const QDate &data);
// dd/mm/yyyy, as the screen, the report and the export show a date.
QString DataParaMostrar(const QDate &data);

// One row with every value in clear, in its stored form (empty: no value).
class Retorno {
public:
    const QString &texto(Campo campo) const { return valores_[std::size_t(campo)]; }
    void setTexto(Campo campo, const QString &valor) { valores_[std::size_t(campo)] = valor; }
    // Invalid for an empty or unreadable date.
    QDate data(Campo campo) const { return DataArmazenada(texto(campo)); }
    std::optional<qint64> centavos(Campo campo) const { return CentavosArmazenados(texto(campo)); }

    // Columns whose stored value could not be decrypted or read: their text
    // is empty and the screen, report and export mark them.
    bool ilegivel(Campo campo) const { return ilegiveis_ & (1u << unsigned(campo)); }
    void marcarIlegivel(Campo campo) { ilegiveis_ |= 1u << unsigned(campo); }
    bool temIlegivel() const { return ilegiveis_ != 0; }

private:
    std::array<QString, QuantosCampos> valores_;
    quint32 ilegiveis_ = 0;
};

// What a cell shows for an unreadable value.
QString MarcaDeIlegivel();

} // namespace Retornos
