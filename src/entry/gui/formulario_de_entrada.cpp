/*
 * Places the entry pages on the shell's tabs, binds a single record to their fields and connects
 * the controllers that look after each page. Controllers and pages share one binding, so what one
 * of them writes is seen by the rest through the record. The request type crosses pages: chosen on
 * the titles page or by escolherTipo, it reaches aplicarTipo, which hands it to the titles
 * controller and then adjusts the other pages and tabs. Questions about switches are passed on to
 * the page or controller that holds the answer.
 */
#include "entry/gui/formulario_de_entrada.h"

#include "base/falhas.h"
#include "entry/core/requerimento_inicial.h"
#include "entry/gui/controle_do_credor.h"
#include "entry/gui/controle_do_devedor.h"
#include "entry/gui/controle_dos_titulos.h"
#include "entry/gui/pagina_apresentante.h"
#include "entry/gui/pagina_credor.h"
#include "entry/gui/pagina_devedor.h"
#include "entry/gui/pagina_titulos.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>

namespace {

// The tab must already have a layout. Adding the page makes the tab its parent and owner;
// returning it lets the constructor set its members in the initialiser list.
template <typename T> T *adicionar(QWidget *folha, T *pagina)
{
    folha->layout()->addWidget(pagina);
    return pagina;
}

// A page that needs more room than the window has scrolls instead of
// widening the window past the screen.
template <typename T> T *adicionarRolando(QWidget *folha, T *pagina)
{
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("Rolagem") + folha->objectName());
    // Lets the page grow with the tab; without it the page would keep its own size inside the
    // scroll area.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(pagina);
    // The page keeps the look of the tab it sits on.
    rolagem->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the page's background filling on.
    pagina->setAutoFillBackground(false);
    adicionar(folha, rolagem);
    return pagina;
}

} // namespace

// The binding is built before the model, the field rules and the controllers, some of which keep
// references to it. The controllers are the last members declared, so they are destroyed first,
// while the binding still exists. The pages belong to their tabs.
FormularioDeEntrada::FormularioDeEntrada(Ambiente &ambiente, Sessao &sessao, Requerimento &requerimento,
                                         const Folhas &folhas, QObject *parent)
    : QObject(parent), folhas_(folhas), vinculo_(requerimento), modelo_(requerimento),
      campos_(ambiente, sessao, vinculo_),
      apresentante_(adicionarRolando(folhas.apresentante, new PaginaApresentante)),
      credor_(adicionarRolando(folhas.credor, new PaginaCredor)),
      devedor_(adicionarRolando(folhas.devedor, new PaginaDevedor)),
      titulos_(adicionarRolando(folhas.titulos, new PaginaTitulos)),
      grade_(adicionar(folhas.grade, new QTableView))
{
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(&modelo_);
    grade_->horizontalHeader()->setStretchLastSection(true);

    // Fields are bound before the controllers exist, since the titles controller finds the
    // controls of a field through the binding.
    for (QWidget *pagina : std::initializer_list<QWidget *>{apresentante_, credor_, devedor_, titulos_})
        vinculo_.ligarTodos(pagina);
    controleDoCredor_ = std::make_unique<ControleDoCredor>(*credor_, vinculo_, campos_);
    controleDoDevedor_ = std::make_unique<ControleDoDevedor>(*devedor_, vinculo_, campos_);
    controleDosTitulos_ = std::make_unique<ControleDosTitulos>(ambiente, sessao, *titulos_, vinculo_);

    // A company as creditor leaves the presenter's identity card out.
    connect(controleDoCredor_.get(), &ControleDoCredor::tipoDePessoaDoCredor, this, [this](bool pessoa) {
        if (!pessoa)
            apresentante_->mostrarRg(false);
    });
    connect(&controleDosTitulos_->linhas(), &LinhasDaEntrada::explicacaoDeJurosPedida, this,
            &FormularioDeEntrada::explicacaoDeJurosPedida);
    connect(titulos_, &PaginaTitulos::tipoEscolhido, this, Protegido(this, &FormularioDeEntrada::aplicarTipo));
    connect(folhas_.abas, &QTabWidget::currentChanged, this, Protegido(this, &FormularioDeEntrada::aoMudarDeFolha));
}

// Defined here because the header only declares the controller classes, and unique_ptr needs the
// complete types to delete them.
FormularioDeEntrada::~FormularioDeEntrada() = default;

// The order matters: the record is shown, the switches then change it, and PreencherTracos writes
// to it directly, so everything is shown a second time. The title lines come last and reflect the
// final record.
void FormularioDeEntrada::iniciar()
{
    vinculo_.mostrarTodos();
    controleDosTitulos_->iniciar();
    titulos_->escolherTipo(1);
    // Called outright, so that the type's rules run whether or not the page signals a choice made
    // by code.
    aplicarTipo(1);
    controleDoCredor_->iniciar();
    PreencherTracos(vinculo_.requerimento(), false);
    vinculo_.mostrarTodos();
    controleDosTitulos_->linhas().mostrarTodas();
}

void FormularioDeEntrada::escolherTipo(int tipo)
{
    titulos_->escolherTipo(tipo);
    aplicarTipo(tipo);
}

// Type 0 shows the bearer and both party tabs, type 1 hides the bearer, and type 2 shows the
// bearer but hides the creditor and debtor tabs. The titles controller goes first and keeps the
// type for later questions.
void FormularioDeEntrada::aplicarTipo(int tipo)
{
    controleDosTitulos_->aplicarTipo(tipo);
    apresentante_->mostrarRepresentante(true);
    credor_->mostrarPortador(tipo != 1);
    // A judicial-debt certificate has no creditor or debtor pages of its own.
    for (QWidget *folha : {folhas_.credor, folhas_.devedor})
        folhas_.abas->setTabVisible(folhas_.abas->indexOf(folha), tipo != 2);
}

void FormularioDeEntrada::aoMudarDeFolha(int indice)
{
    // Without tabs the index is -1 and there is no widget to act on.
    QWidget *pagina = folhas_.abas->widget(indice);
    if (!pagina)
        return;
    if (pagina == folhas_.titulos)
        titulos_->focarPrimeiraLinha();
    else if (pagina == folhas_.devedor)
        devedor_->focarDevedor();
    else if (pagina == folhas_.credor)
        credor_->focarCredor();
    else if (pagina == folhas_.grade) {
        // The grid is reloaded as its tab opens, so it shows what was typed on the other pages
        // meanwhile.
        modelo_.recarregar();
        // Field names are read whole.
        grade_->resizeColumnToContents(0);
    }
}

LinhaDeTitulo &FormularioDeEntrada::linha(int n)
{
    return controleDosTitulos_->linhas().linha(n);
}

const LinhaDeTitulo &FormularioDeEntrada::linha(int n) const
{
    return controleDosTitulos_->linhas().linha(n);
}

int FormularioDeEntrada::tipoDoRequerimento() const
{
    return controleDosTitulos_->tipo();
}

void FormularioDeEntrada::atualizarLinha(int n)
{
    controleDosTitulos_->linhas().atualizar(n);
}

bool FormularioDeEntrada::solidario() const
{
    return devedor_->solidario();
}

bool FormularioDeEntrada::comum() const
{
    return titulos_->comum();
}

bool FormularioDeEntrada::falimentar() const
{
    return titulos_->falimentar();
}

bool FormularioDeEntrada::credorEhApresentante() const
{
    return credor_->credorEhApresentante();
}

bool FormularioDeEntrada::endossanteEhApresentante() const
{
    return credor_->endossanteEhApresentante();
}

void FormularioDeEntrada::limparTitulos()
{
    controleDosTitulos_->linhas().limparTodas();
}

void FormularioDeEntrada::limparDevedores()
{
    controleDoDevedor_->limpar();
}
