#pragma once

#include "entry/core/linha_de_titulo.h"
#include "entry/core/modelo_do_requerimento.h"
#include "entry/core/partes.h"
#include "entry/gui/paginas_da_entrada.h"
#include "entry/gui/vinculo_do_requerimento.h"

#include <QObject>
#include <array>
#include <memory>
#include <optional>

struct Ambiente;
struct Sessao;
class AgendaDeDevedores;
class ListaDaLinha;
class QLineEdit;
class QTabWidget;
class QPushButton;
class QTableView;

// The request entry form on the main window's pages: it binds the record to
// the controls and carries out the field, switch and title-line rules. The
// handlers keep the names of the form they replace.
class FormularioDeEntrada : public QObject {
    Q_OBJECT

public:
    enum class Cor { Branca, Verde, Vermelha };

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
    void usarAgenda(AgendaDeDevedores *agenda) { agenda_ = agenda; }
    // The address book failed (opening, looking up or saving): typing goes on
    // without it; logged every time, told to the user the first time.
    void falhaNaAgenda(const QString &motivo);

    VinculoDoRequerimento &vinculo() { return vinculo_; }
    LinhaDeTitulo &linha(int n) { return *linhas_[n - 1]; }
    const LinhaDeTitulo &linha(int n) const { return *linhas_[n - 1]; }
    // The colour of a document field: the add action reads it instead of checking again.
    Cor corDoDocumento(Campo campo) const { return cores_.value(campo, Cor::Branca); }
    int tipoDoRequerimento() const { return tipo_; }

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

    PaginaApresentante *const TabSheet1;
    PaginaCredor *const TabSheet2;
    PaginaDevedor *const TabSheet5;
    PaginaTitulos *const TabSheet4;
    QTableView *const GradeDoRequerimento;

    void RadioGroup3Click(int tipo);
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox1Click();
    void CheckBox3Click();
    void CheckBox6Click();
    void CheckBox7Click();
    void CheckBox8Click();
    void CheckBox9Click();
    void Button11Click();
    void PageControl1Change(int indice);
    // "Limpar" of a line (Button2Click, Button4Click ... Button9Click).
    void LimparLinha(int n);
    // The hidden "L" of a line (Button19Click, Button30Click ... Button35Click).
    void AtualizarLinha(int n);

signals:
    // The protest value of line n was left differing from its original value
    // while the account asks for interest explanations.
    void explicacaoDeJurosPedida(int linha);

private:
    struct ControlesDaLinha {
        ListaDaLinha *especie, *aceite, *endosso, *declaracao;
        QPushButton *limpar;
    };

    void montarLinhas();
    void ligarSinais();
    void mostrarLinha(int n);
    void registrarFalha(const QString &mensagem);

    void aoAlterar(Campo campo);
    void aoEntrar(Campo campo, QLineEdit *controle);
    void aoSair(Campo campo, QLineEdit *controle);
    void sairDoDocumento(Campo campo);
    // The rules read the text of the control the user left, never another control of the field.
    void sairDeCampoDaLinha(int n, CampoLinha campo, const QString &textoDeixado);
    void entrarEmCampoDaLinha(int n, CampoLinha campo, QLineEdit *controle);
    void copiarParaPortador(bool marcado, Campo nome, Campo documento, Campo endereco);
    void colorir(Campo campo, Cor cor);
    void colorirDocumento(Campo campo);
    void pessoaOuEmpresa(const QString &texto);
    void preencherDaAgenda(Parte parte);
    void mostrarParte(Parte parte);

    Ambiente &ambiente_;
    Sessao &sessao_;
    VinculoDoRequerimento vinculo_;
    ModeloDoRequerimento modelo_;
    Folhas folhas_;
    AgendaDeDevedores *agenda_ = nullptr;
    bool falhaDaAgendaAvisada_ = false;
    std::array<ControlesDaLinha, NumeroDeLinhas> controlesDasLinhas_{};
    std::array<std::unique_ptr<LinhaDeTitulo>, NumeroDeLinhas> linhas_;
    QHash<Campo, Cor> cores_;
    int tipo_ = 1;
};
