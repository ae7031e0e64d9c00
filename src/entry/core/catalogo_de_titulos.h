#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The vocabulary of the four lists of a title line: kinds of title,
// acceptance, endorsement and declarations, and what each kind allows.

struct Especie {
    QString codigo;    // "CBI", "CH", "W"
    QString descricao; // "CÉDULA DE CRÉDITO BANCÁRIO POR INDICAÇÃO"
};

// The 41 kinds in list order.
const QList<Especie> &Especies();
// The kind list's items: the code left-aligned in six characters, then the description.
const QStringList &ItensDeEspecie();
// The code an item stores: its first three characters without blanks ("W" for "W     WARRANT").
QString CodigoDoItem(const QString &item);
// The text an item explains: from its sixth character on, trimmed.
QString TextoDoItem(const QString &item);

const QStringList &ItensDeAceite();  // "COM ACEITE", "SEM ACEITE"
const QStringList &ItensDeEndosso(); // "EM BRANCO", "MANDATÁRIO", "TRANSLATIVO"
// The ten declarations a line offers before any kind is chosen, C D T R A E N P I G.
const QStringList &DeclaracoesIniciais();

// What choosing a kind does to the other three lists.
struct RegraDaEspecie {
    bool aceiteAberto;
    bool endossoAberto;
    QStringList declaracoes; // items, in list order
    bool declaracaoAberta;
    bool semDeclaracao; // LC: the list is refilled on every refresh and never keeps a selection
};

// The rule of a kind code; nullopt for an empty or unknown code.
std::optional<RegraDaEspecie> RegraDe(const QString &codigo);
