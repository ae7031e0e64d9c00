#pragma once

#include "entry/core/catalogo_de_titulos.h"
#include "entry/core/requerimento.h"

#include <QDate>
#include <optional>

// The five lines of the "Explicações" panel for the line refreshed last.
struct Explicacao {
    QString linha;      // "Linha: 03 - Código: DMI"
    QString especie;    // the kind's description
    QString aceite;     // "Aceite: Com Aceite."
    QString endosso;    // "Endosso: Mandatário."
    QString declaracao; // "Declaração: Código - A - PARA OS DEMAIS ..." or "Declaração: Sem declaração."
};

// Whether the cost warning should show: nullopt when the due date text is
// incomplete, no date or not after 01/01/2000, so the warning keeps its state.
std::optional<bool> AvisoDeCustas(const QString &textoDoVencimento, const QDate &dataser, const QString &convenio);

// The state of the four lists of one title line and the rules that tie them
// to the request record: the codes a choice stores, the kind rules, the line
// refresh with its one level of nesting, the line clear. Indices count the
// items of each list; -1 is no selection.
class LinhaDeTitulo {
public:
    LinhaDeTitulo(int linha, Requerimento &requerimento);

    int linha() const { return linha_; }
    int especie() const { return especie_; }
    int aceite() const { return aceite_; }
    int endosso() const { return endosso_; }
    int declaracao() const { return declaracao_; }
    const QStringList &declaracoes() const { return declaracoes_; }
    bool aceiteAberto() const { return aceiteAberto_; }
    bool endossoAberto() const { return endossoAberto_; }
    bool declaracaoAberta() const { return declaracaoAberta_; }
    bool especieMudou() const { return entrou_; }

    // A pick in one of the four lists (their change handlers): store the
    // code in the record, then refresh the line.
    void escolherEspecie(int indice);
    void escolherAceite(int indice);
    void escolherEndosso(int indice);
    void escolherDeclaracao(int indice);
    // Entering the kind list stores its current code without counting as a
    // change of kind, then refreshes.
    void entrarNaEspecie();

    // The line refresh, run whenever a field or list of the line is entered
    // or changed. Returns the panel texts of this line.
    Explicacao atualizar();

    // The line's "Limpar": empties kind, number, dates, original and protest
    // values and "Nosso Número" in the record (charges, acceptance,
    // endorsement and declaration codes stay), leaves the four lists without
    // selection and opens acceptance, endorsement and declaration.
    void limpar();

private:
    void guardarEspecie();
    void guardarAceite();
    void guardarEndosso();
    void guardarDeclaracao();
    Explicacao explicacao(const QString &codigo, const QString &itemDaEspecie) const;

    int linha_;
    Requerimento &requerimento_;
    int especie_ = -1;
    int aceite_ = -1;
    int endosso_ = -1;
    int declaracao_ = -1;
    QStringList declaracoes_;
    bool aceiteAberto_ = true;
    bool endossoAberto_ = true;
    bool declaracaoAberta_ = true;
    bool entrou_ = false;
};
