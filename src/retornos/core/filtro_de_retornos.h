#pragma once

#include "retornos/core/retorno.h"

#include <QStringList>
#include <optional>
#include <variant>

// The search and filter criteria of the returns window.
namespace Retornos {

enum class Criterio {
    Protocolo,
    DataDoProtocolo,
    NomeDoDevedor,
    DocumentoDoDevedor,
    NumeroDoTitulo,
    NossoNumero,
    NomeDoCredor,
    DocumentoDoCredor,
    DataDaSituacao,
    EntreDatasDeProtocolo,
    EntreDatasDeSituacao,
};

// The criteria as the list shows them, in Criterio order.
const QStringList &NomesDosCriterios();

struct Pergunta {
    Campo campo;
    QString pesquisa; // prompt of the search; empty: the criterion only filters
    QString filtro;   // prompt of the filter (of its first value for a range)
    bool faixa;       // a range of dates: two prompts
};
const Pergunta &PerguntaDe(Criterio criterio);

QString MensagemSoPorFiltro();
QString RotuloDaDataFinal();

// A typed date (dd/mm/yyyy); invalid when it is not one.
QDate DataDigitada(const QString &texto);

// The first of `linhas` (indices into `todas`) whose column equals `valor`
// exactly; a date criterion compares the typed dd/mm/yyyy date. nullopt when
// none does.
std::optional<int> Pesquisar(const QList<Retorno> &todas, const QList<int> &linhas, Criterio criterio,
                             const QString &valor);

// The local filter: the value compares with the column exactly; dates as
// dates, a range with both ends included.
class Filtro {
public:
    bool aceita(const Retorno &r) const;
    Criterio criterio() const { return criterio_; }

    // The rows of one situation (the summary's bars), exactly as stored.
    static Filtro DaSituacao(const QString &situacao);
    const std::optional<QString> &situacao() const { return situacao_; }

private:
    friend std::variant<Filtro, QString> MontarFiltro(Criterio, const QString &, const QString &);
    Criterio criterio_ = Criterio::Protocolo;
    std::optional<QString> situacao_;
    QString valor_;
    QDate de_, ate_;
};

// The filter of a criterion and the typed value(s) (`ate` only for a range),
// or the message for a value that is not a date where a date is expected.
std::variant<Filtro, QString> MontarFiltro(Criterio criterio, const QString &valor, const QString &ate = {});

} // namespace Retornos
