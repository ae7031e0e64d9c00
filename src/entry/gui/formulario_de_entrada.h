#pragma once

#include "entry/core/linha_de_titulo.h"
#include "entry/core/modelo_do_requerimento.h"
#include "entry/gui/campos_da_entrada.h"
#include "entry/gui/vinculo_do_requerimento.h"

#include <QObject>
#include <memory>

struct Ambiente;
struct Sessao;
class AgendaDeDevedores;
class ControleDoCredor;
class ControleDoDevedor;
class ControleDosTitulos;
class PaginaApresentante;
class PaginaCredor;
class PaginaDevedor;
class PaginaTitulos;
class QTabWidget;
class QTableView;

// The request entry form on the main window's tab pages: it puts the entry
// pages on them, binds the record to their controls, and composes the pages'
// controllers with what crosses pages (the request type, the tab changes).
class FormularioDeEntrada : public QObject {
    Q_OBJECT

public:
    using Cor = CorDoCampo;

    // The tab pages of the shell that receive the entry pages; the form shows
    // and hides them and follows the current one.
    struct Folhas {
        QTabWidget *abas;
        QWidget *apresentante, *credor, *devedor, *titulos, *grade;
    };

    FormularioDeEntrada(Ambiente &ambiente, Sessao &sessao, Requerimento &requerimento, const Folhas &folhas,
                        QObject *parent = nullptr);
    ~FormularioDeEntrada() override;

    // After login, with the record prepared: shows it and applies the start-up
    // switches (ordinary protest, request type 1, creditor and endorser as the presenter).
    void iniciar();
    // The address book the document fields look parties up in, once it is open.
    void usarAgenda(AgendaDeDevedores *agenda) { campos_.usarAgenda(agenda); }
    // The address book failed (opening, looking up or saving): typing goes on
    // without it; logged every time, told to the user the first time.
    void falhaNaAgenda(const QString &motivo) { campos_.falhaNaAgenda(motivo); }

    VinculoDoRequerimento &vinculo() { return vinculo_; }
    LinhaDeTitulo &linha(int n);
    const LinhaDeTitulo &linha(int n) const;
    // The colour of a document field: the add action reads it instead of checking again.
    Cor corDoDocumento(Campo campo) const { return campos_.cor(campo); }
    int tipoDoRequerimento() const;
    // The record laid out field by field, on the grid page.
    QTableView *grade() const { return grade_; }

    // Chooses the request type as its radio button does.
    void escolherTipo(int tipo);
    // Line n worked out again from the record and shown.
    void atualizarLinha(int n);

    // What the add action reads from the switches.
    bool solidario() const;
    bool comum() const;
    bool falimentar() const;
    bool credorEhApresentante() const;
    bool endossanteEhApresentante() const;
    bool especieEscolhida(int n) const { return linha(n).especie() >= 0; }

    // After a request was added: every title line emptied (charges included),
    // the lists without choice; the protest type stays.
    void limparTitulos();
    // And, unless the debtors are kept for more titles: the two debtors and the
    // guarantor emptied (states and payment place stay), no co-debtor.
    void limparDevedores();

signals:
    // The protest value of line n was left differing from its original value
    // while the account asks for interest explanations.
    void explicacaoDeJurosPedida(int linha);

private:
    void aplicarTipo(int tipo);
    void aoMudarDeFolha(int indice);

    Folhas folhas_;
    VinculoDoRequerimento vinculo_;
    ModeloDoRequerimento modelo_;
    CamposDaEntrada campos_;
    PaginaApresentante *const apresentante_;
    PaginaCredor *const credor_;
    PaginaDevedor *const devedor_;
    PaginaTitulos *const titulos_;
    QTableView *const grade_;
    std::unique_ptr<ControleDoCredor> controleDoCredor_;
    std::unique_ptr<ControleDoDevedor> controleDoDevedor_;
    std::unique_ptr<ControleDosTitulos> controleDosTitulos_;
};
