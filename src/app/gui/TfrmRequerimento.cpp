/*
 * Carries the main window through a session: login, opening the account on the server, entering
 * requests into in-memory tables, and concluding them into the file for the notary. Server work
 * runs on background workers that get copies and hand their results back to the window thread,
 * which alone changes sessao and tabelas. FormShow() opens the login, depoisDoLogin() sets the
 * session's connection, and sessaoAberta() creates the address book and the journal, so later
 * actions depend on that order. encerrar() closes the program, and a pending update is swapped in
 * by the destructor.
 */
#include "app/gui/TfrmRequerimento.h"

#include "base/acesso_ao_servidor.h"
#include "sessao/contas.h"
#include "base/dialogos.h"
#include "sessao/inicio_da_sessao.h"
#include "sessao/login.h"
#include "app/core/arquivos_da_atualizacao.h"
#include "app/core/preferencias.h"
#include "app/core/versao_publicada.h"
#include "app/gui/Tfrmatualziadors.h"
#include "base/registro_de_logs.h"
#include "app/gui/Tfrmentrsenha.h"
#include "app/gui/Tfrmerros.h"
#include "app/gui/acessibilidade.h"
#include "entry/core/requerimento_inicial.h"
#include "funcoes/versao.h"
#include "remessa/core/conclusao.h"
#include "remessa/core/pastas.h"
#include "reports/core/listagem_de_titulos.h"
#include "reports/core/saida_pdf.h"
#include "remessa/gui/PaginaTitulosParaArquivo.h"
#include "app/gui/TfrmImportacao.h"
#include "app/gui/adicao_de_requerimento.h"
#include "reports/core/formularios_de_requerimento.h"
#include "reports/gui/Tfrmdescri.h"
#include "reports/gui/impressao.h"
#include "signing/gui/TFrmAssinAvulsos.h"
#include "signing/gui/TfrmAssinLote.h"
#include "ui_TfrmRequerimento.h"
#include "base/cifra.h"
#include "base/falhas.h"
#include "base/segundo_plano.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QUrl>

namespace {

const QString AvisoDoFirewall = QStringLiteral(
    "Atenção este programa utiliza conexões externas para seu funcionamento. Por favor habilite em seu Firewall o "
    "acesso a porta 3306 (MySQL) e libere o envio de e-mail por este programa, para que quando for finalizada a "
    "geração do arquivo, seja enviado automaticamente um e-mail com o arquivo gerado e seus relatórios para o "
    "Tabelionato de Protestos. Obrigado.");

} // namespace

// The widgets of `ui` do not exist yet: montarJanela() creates them later, so that the login can
// appear first. Code that may run earlier must call it before touching them.
TfrmRequerimento::TfrmRequerimento(Ambiente &ambiente, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrmRequerimento>()), ambiente_(ambiente)
{
    InstalarAcessibilidade();
}

// Overridden so that the widgets exist whichever way the window is shown. montarJanela() returns
// at once when it has already run.
void TfrmRequerimento::setVisible(bool visivel)
{
    if (visivel)
        montarJanela();
    QMainWindow::setVisible(visivel);
}

// Starts with the login alone on the screen. Setting iniciado_ first keeps showEvent() from
// running FormShow() a second time when the window appears behind the login.
void TfrmRequerimento::iniciar()
{
    iniciado_ = true;
    FormShow();
}

// Called when the login has been painted and again after it is accepted; whichever comes second
// finds the window visible and does nothing.
void TfrmRequerimento::mostrarJanela()
{
    if (isVisible())
        return;
    montarJanela();
    ajustarTamanho(QSize(1029, 747));
    show();
    // Behind the login, which stays in front of it, over its middle; a
    // message already shown over the login stays in front of both.
    if (login_ && QApplication::activeModalWidget() == login_) {
        // Moves the login by the distance between the two frame centres. With the login at (100,
        // 100) and centred on (200, 150), and this window centred on (600, 400), it goes to (500,
        // 350).
        login_->move(frameGeometry().center() - login_->frameGeometry().center() + login_->pos());
        login_->raise();
        login_->activateWindow();
    }
}

// Builds the widgets once; titulos_ doubles as the mark that it was done. Everything that reaches
// into `ui` relies on this having run.
void TfrmRequerimento::montarJanela()
{
    if (titulos_)
        return;
    ui->setupUi(this);
    titulos_ = new PaginaTitulosParaArquivo(tabelas, sessao, ambiente_.pastaPrograma, *ambiente_.dialogos,
                                            ui->TabSheet3);
    ui->TabSheet3->layout()->addWidget(titulos_);
    ui->PageControl1->tabBar()->setAttribute(Qt::WA_Hover);
    // Four status panels, of which only the 400-wide one stretches. Their order is fixed: 0 holds
    // the code, 1 the presenter, 2 the maximum and 3 the titles generated, and other methods
    // address them by index.
    for (int largura : {100, 400, 200, 50}) {
        auto *painel = new QLabel(this);
        painel->setMinimumWidth(largura);
        ui->StatusBar1->addWidget(painel, largura == 400 ? 1 : 0);
        paineis_.append(painel);
    }
    // Windows of later stages: present, and enabled when their stage arrives.
    ui->Sobre1->setVisible(false);
    connect(ui->Sair1, &QAction::triggered, this, Protegido(this, &TfrmRequerimento::Sair1Click));
    connect(ui->ArquivosGerados1, &QAction::triggered, this, Protegido(this, &TfrmRequerimento::ArquivosGerados1Click));
    connect(ui->GerarCartadeAnuencia1, &QAction::triggered, this,
            Protegido(this, &TfrmRequerimento::GerarCartadeAnuencia1Click));
    connect(ui->GerarAutorizacao1, &QAction::triggered, this,
            Protegido(this, &TfrmRequerimento::GerarAutorizacao1Click));
    connect(ui->Retornodettulos1, &QAction::triggered, this, Protegido(this, &TfrmRequerimento::Retornodettulos1Click));
    connect(ui->AssinadorDigital1, &QAction::triggered, this, Protegido(this, &TfrmRequerimento::AssinadorDigital1Click));
    connect(ui->AssinaremLote1, &QAction::triggered, this, Protegido(this, &TfrmRequerimento::AssinaremLote1Click));
    connect(ui->Atualizacao1, &QAction::triggered, this, Protegido(this, &TfrmRequerimento::Atualizao2Click));
    connect(ui->ManualemVideo1, &QAction::triggered, this, Protegido(this, &TfrmRequerimento::ManualemVideo1Click));
    ui->Button1->setEnabled(true);
    connect(ui->Button1, &QPushButton::clicked, this, Protegido(this, &TfrmRequerimento::Button1Click));
    connect(ui->Button3, &QPushButton::clicked, this, Protegido(this, &TfrmRequerimento::Button3Click));
    connect(ui->Button10, &QPushButton::clicked, this, Protegido(this, &TfrmRequerimento::Button10Click));
    connect(ui->Button15, &QPushButton::clicked, this, Protegido(this, &TfrmRequerimento::Button15Click));
    connect(ui->ButtonVerificacao, &QPushButton::clicked, this, Protegido([this] { mostrarVerificacao(); }));
    connect(ui->VerificarArquivo1, &QAction::triggered, this,
            Protegido(this, &TfrmRequerimento::VerificarArquivo1Click));
    connect(ui->ImportarPlanilha1, &QAction::triggered, this,
            Protegido(this, &TfrmRequerimento::ImportarPlanilha1Click));
    // "Concluir o Arquivo" is there while the day's list holds titles.
    ui->Button10->setVisible(titulos_->haTitulos());
    connect(titulos_, &PaginaTitulosParaArquivo::haTitulosMudou, ui->Button10, &QWidget::setVisible);
    setWindowTitle(QStringLiteral("Vortelan - Versão ") + Funcoes::VersaoDoPrograma());
    // Installed on the application, so keys pressed in its other windows reach eventFilter() too.
    // Coming last, it guarantees that titulos_ exists when the filter runs.
    qApp->installEventFilter(this);
}

// The filter goes first, so no event reaches a half-destroyed window. The error window is deleted
// here, while this object's members still exist, instead of later with the other child widgets.
TfrmRequerimento::~TfrmRequerimento()
{
    qApp->removeEventFilter(this);
    delete erros_;
    // Set only when the updater announced a ready update. The swap waits for the destructor, when
    // the window's work is over.
    if (atualiza_)
        trocarExecutavel();
}

// Runs once, from the login's first painting or from depoisDoLogin(), whichever comes first: a
// quick login may overtake the delayed build.
void TfrmRequerimento::montarFormulario()
{
    if (formulario)
        return;
    montarJanela();
    formulario = new FormularioDeEntrada(ambiente_, sessao, requerimento,
                                         {ui->PageControl1, ui->TabSheet1, ui->TabSheet2, ui->TabSheet5,
                                          ui->TabSheet4, ui->TabSheet9},
                                         this);
    connect(formulario, &FormularioDeEntrada::explicacaoDeJurosPedida, this,
            Protegido(this, &TfrmRequerimento::DescreverJuros));
    // The window behind the login takes the room the pages ask for.
    if (isVisible())
        ajustarTamanho(size());
}

// Called from the destructor, where an escaping exception would end the process, so every failure
// is caught and logged.
void TfrmRequerimento::trocarExecutavel() noexcept
{
    // The new version takes the executable's place as the program ends, and starts.
    try {
        const ArquivosDaAtualizacao arquivos(ambiente_.pastaPrograma, ambiente_.executavel);
        if (!arquivos.trocar())
            ambiente_.logs->registrarErro(QStringLiteral("A atualização não trocou o executável: o novo não é mais "
                                                         "recente que o atual."));
    } catch (const Erro &e) {
        ambiente_.logs->registrarErro(e.mensagem());
    } catch (...) {
        ambiente_.logs->registrarErro(QStringLiteral("Falha desconhecida ao trocar o executável."));
    }
    // Outside the try on purpose: the executable is started even when the swap failed, and the
    // user gets the program back in the version that is there.
    if (!QProcess::startDetached(ambiente_.executavel, ambiente_.argumentos,
                                 QFileInfo(ambiente_.executavel).path()))
        ambiente_.logs->registrarErro(QStringLiteral("Não foi possível iniciar \"%1\".").arg(ambiente_.executavel));
}

QWidget *TfrmRequerimento::pagina(const QString &nome) const
{
    return ui->PageControl1->findChild<QWidget *>(nome);
}

// A name that no page has gives index -1, which the tab widget reports as not visible.
bool TfrmRequerimento::paginaVisivel(const QString &nome) const
{
    return ui->PageControl1->isTabVisible(ui->PageControl1->indexOf(pagina(nome)));
}

// value() yields null for an index outside the list, so asking before the panels are built gives
// an empty text.
QString TfrmRequerimento::textoDoPainel(int painel) const
{
    return paineis_.value(painel) ? paineis_[painel]->text() : QString();
}

void TfrmRequerimento::mostrarPagina(const QString &nome, bool visivel)
{
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(pagina(nome)), visivel);
}

// Only the first show starts the program, and not if iniciar() already did. The zero timer lets
// this show finish before FormShow() opens dialogs.
void TfrmRequerimento::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    if (!iniciado_) {
        iniciado_ = true;
        QTimer::singleShot(0, this, Protegido(this, &TfrmRequerimento::FormShow));
    }
}

// Calls must come in pairs: each `true` pushes a cursor onto Qt's stack and each `false` pops one.
// Callbacks of the workers therefore release the window first, before any dialog or early return.
void TfrmRequerimento::ocupar(bool ocupada, const QString &oQueFaz)
{
    // The pages, the buttons and the menu wait; the window still paints and moves.
    centralWidget()->setEnabled(!ocupada);
    menuBar()->setEnabled(!ocupada);
    if (ocupada) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        statusBar()->showMessage(oQueFaz);
    } else {
        QApplication::restoreOverrideCursor();
        statusBar()->clearMessage();
    }
}

void TfrmRequerimento::encerrar()
{
    // Must precede close(): closeEvent() refuses to close while this flag is false.
    sessao.fechar = true;
    if (login_) {
        // Disconnected before the rejection, or its finished signal would run depoisDoLogin(),
        // which calls back into this method.
        login_->disconnect(this);
        login_->reject();
    }
    close();
    // Goes out at every ending through here, also when a session had already been opened.
    emit inicioConcluido(false);
}

void TfrmRequerimento::encerrarPorFalhaDeConexao()
{
    ambiente_.dialogos->erro(MensagemFalhaDeConexao());
    encerrar();
}

// At least `base`, widened when the pages need more room with the fonts of
// this desktop, and never larger than the screen shows; what still does not
// fit scrolls inside its page.
void TfrmRequerimento::ajustarTamanho(QSize base)
{
    QSize tamanho = base;
    const auto *atual = ui->PageControl1->currentWidget()->findChild<QScrollArea *>();
    if (atual) {
        QSize paginas(0, 0);
        // The largest need among all the pages counts, not just that of the current one, so
        // changing tabs does not call for another resize.
        for (const QScrollArea *rolagem : ui->PageControl1->findChildren<QScrollArea *>())
            paginas = paginas.expandedTo(rolagem->widget()->minimumSizeHint());
        // What surrounds a page (menu, tabs, buttons, status bar) stays as it is.
        tamanho = tamanho.expandedTo(size() - atual->viewport()->size() + paginas);
    }
    if (const QScreen *tela = screen()) {
        // resize() sets the size without the frame, so the frame's share is taken off the screen's
        // available area.
        const QSize moldura = frameGeometry().size() - geometry().size();
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - moldura);
    }
    resize(tamanho);
}

// Start of the program's run: clears the identity of the session, shows the one-time notice, opens
// the login and checks the server behind it. Nothing here waits for the user to log in; the
// continuation is depoisDoLogin().
void TfrmRequerimento::FormShow()
{
    sessao.Codigoprinc.clear();
    sessao.aprescod.clear();
    sessao.apresnm.clear();
    // Started by iniciar(), the window is built and shown once the login is on the screen.
    if (isVisible())
        ajustarTamanho(QSize(1029, 747));

    PreferenciasDoUsuario preferencias;
    if (!preferencias.avisoDoFirewallMostrado()) {
        ambiente_.dialogos->informacao(AvisoDoFirewall);
        preferencias.marcarAvisoDoFirewall();
    }
    // Outside the active mode the window cannot be closed from its frame until encerrar() or
    // Shift+F1 sets this flag.
    sessao.fechar = ambiente_.modo.ativo();
    // Left over from the shared login of earlier versions: never used, but a
    // secret that should not stay on the presenter's computer.
    if (!ambiente_.configuracao.senhaMysql.isEmpty()) {
        ambiente_.logs->registrarErro(
            QStringLiteral("O arquivo de configuração \"%1\" ainda tem uma senha de banco (chave \"servidor/senha\"), "
                           "que o Vortelan não usa: cada apresentante entra com a sua própria conta. Apague as "
                           "chaves \"servidor/usuario\" e \"servidor/senha\" desse arquivo.")
                .arg(QDir::toNativeSeparators(ambiente_.configuracao.arquivo)));
    }

    // What the last update left: the previous executable and the work files.
    if (!ambiente_.executavel.isEmpty())
        ArquivosDaAtualizacao(ambiente_.pastaPrograma, ambiente_.executavel).limparRestos();

    // The login window is there at once; reaching the server and the version
    // check (up to seconds) go on behind it, and "Entrar" waits for them.
    abrirLogin();
    // An empty version stands both for "none published" and for "not checked"; PrecisaAtualizar()
    // answers false to either, and the login goes on.
    struct Partida {
        bool acessivel = false;
        QString versaoPublicada;
    };
    EmSegundoPlano(
        this,
        [servidor = ConexaoPublica(ambiente_), conferirVersao = !ambiente_.modo.ativo()] {
            Partida p;
            // Tested before the connection is opened, so an unreachable server gets its own
            // warning while other connection failures show their technical reason.
            if (!ServidorAcessivel(servidor.configuracao.servidor, servidor.configuracao.porta))
                return p;
            BancoDeDados banco = servidor.abrir();
            p.acessivel = true;
            if (conferirVersao)
                p.versaoPublicada = LerVersaoPublicada(banco, servidor.configuracao);
            return p;
        },
        [this](const Desfecho<Partida> &d) {
            // Four outcomes: a failure or an unreachable server ends the program, a different
            // published version leads to the forced update, and otherwise the login is released.
            if (d.falha) {
                const QString motivo = MensagemDaFalha(d.falha);
                ambiente_.logs->registrarErro(motivo);
                ambiente_.dialogos->erro(QStringLiteral("Não foi possível conectar ao servidor do Tabelionato:\n")
                                         + motivo);
                encerrar();
            } else if (!d.valor->acessivel) {
                ambiente_.dialogos->aviso(MensagemSemConexao());
                encerrar();
            } else if (PrecisaAtualizar(Funcoes::VersaoDoPrograma(), d.valor->versaoPublicada)) {
                // No login before the update: the updater ends the program whichever way it goes.
                if (login_) {
                    // Without the disconnect, rejecting the login would run depoisDoLogin(), which
                    // would end the program before the updater opened.
                    login_->disconnect(this);
                    login_->reject();
                }
                mostrarJanela();
                abrirAtualizador(true);
            } else if (login_) {
                // "Entrar" was held back since abrirLogin(). The login may have been closed while
                // the worker ran, hence the test.
                login_->definirPronto(true);
                emit loginPronto();
            }
        });
}

// The menu's route to the updater, not forced, unlike the one taken at the start when the versions
// differ.
void TfrmRequerimento::Atualizao2Click()
{
    abrirAtualizador(false);
}

void TfrmRequerimento::abrirAtualizador(bool forcar)
{
    atualizador_ = new Tfrmatualziadors(ambiente_, forcar, this);
    atualizador_->setAttribute(Qt::WA_DeleteOnClose);
    connect(atualizador_, &Tfrmatualziadors::atualizacaoPronta, this, [this] {
        // Set before encerrar(), since the destructor decides by this flag whether to swap the
        // executable.
        atualiza_ = true;
        encerrar();
    });
    connect(atualizador_, &Tfrmatualziadors::programaEncerrado, this, &TfrmRequerimento::encerrar);
    atualizador_->open();
    emit atualizadorAberto(atualizador_);
}

// Opens the login without blocking: open() returns at once, which lets FormShow() go on to start
// the server check.
void TfrmRequerimento::abrirLogin()
{
    // Each attempt runs in the login window's worker, on a connection of its own.
    auto entrar = [servidor = ConexaoPublica(ambiente_)](const QString &usuario, const QString &senha) {
        return EntrarNoServidor(servidor, usuario, senha);
    };
    login_ = new Tfrmentrsenha(ambiente_, entrar, this);
    login_->setAttribute(Qt::WA_DeleteOnClose);
    // Stays unready until the check started by FormShow() finds the server reachable and the
    // version current.
    login_->definirPronto(false);
    // Building the main window is held until the login has been painted, and the zero timer puts
    // it after that event, so the user sees the login without waiting for the rest.
    connect(login_, &Tfrmentrsenha::pintada, this, [this] {
        emit loginMostrado();
        // The rest of the window, while the user types.
        QTimer::singleShot(0, this, Protegido([this] {
                               mostrarJanela();
                               montarFormulario();
                           }));
    });
    connect(login_, &QDialog::finished, this, Protegido(this, &TfrmRequerimento::depoisDoLogin));
    // Before this window is on the screen: in the middle of the screen.
    if (!isVisible()) {
        if (const QScreen *tela = screen())
            login_->move(tela->availableGeometry().center() - login_->rect().center());
    }
    login_->open();
}

// The connection exists only after depoisDoLogin(). Throwing before that keeps session work from
// running without the presenter's own login.
const ConexaoAoServidor &TfrmRequerimento::conexaoDaSessao() const
{
    if (!conexaoDaSessao_)
        throw Erro(QStringLiteral("Entre com o seu usuário e a sua senha antes de usar o servidor."));
    return *conexaoDaSessao_;
}

// Needs both the accepted outcome and the account data; anything else, such as a cancelled login,
// ends the program. The rest prepares the pages and then reads the session on a worker, whose
// reply continues in sessaoAberta().
void TfrmRequerimento::depoisDoLogin(int desfecho)
{
    const std::optional<Tfrmentrsenha::Aceito> entrou = login_ ? login_->aceito() : std::nullopt;
    if (desfecho != Tfrmentrsenha::Entrou || !entrou) {
        encerrar();
        return;
    }
    const Conta conta = entrou->conta;
    // The delayed build may not have run yet if the user was quick; calling it again is harmless.
    mostrarJanela();
    // Every later connection of the session logs in as the presenter.
    conexaoDaSessao_ = ConexaoAoServidor{ambiente_.configuracao.comLogin(entrou->usuario, entrou->senha),
                                         ambiente_.configuracao.bancoContas, ambiente_.logs, ambiente_.modo};

    // An "N" in this field of the account removes the request's preview button and the check box,
    // and leaves Button3 with only the adding in its label.
    if (conta.texto(QStringLiteral("Solicitacao")) == u"N") {
        ui->Button1->hide();
        ui->Button3->setText(QStringLiteral("Adicionar ao arquivo"));
        ui->CheckBox10->hide();
    }
    montarFormulario();
    mostrarPagina(QStringLiteral("TabSheet1"), false);
    ui->PageControl1->setCurrentWidget(pagina(QStringLiteral("TabSheet2")));

    // Fills the record from the account before the form starts on it; the order must stay, as the
    // copy kept below is taken after both.
    PrepararRequerimentoInicial(conta, requerimento);
    formulario->iniciar();
    // What every imported request starts from: the record as the session begins.
    requerimentoInicial_ = requerimento;
    // The pages as the account shows them may need more room than before login.
    ajustarTamanho(size());
    for (const char *nome : {"TabSheet9", "TabSheet8", "TabSheet7"})
        mostrarPagina(QString::fromLatin1(nome), false);

    // The server's day and the new-day reset, on a connection of the worker's own.
    ocupar(true, QStringLiteral("Lendo a conta no servidor..."));
    // The worker fills its own copy of the session, so a failure halfway leaves the window's
    // session untouched; the reply replaces it as a whole.
    EmSegundoPlano(
        this,
        [servidor = conexaoDaSessao(), conta, sessao = sessao]() mutable {
            BancoDeDados banco = servidor.abrir();
            const CifraDeCampos cifra(servidor.configuracao.senhaCamposContas);
            Contas contas(banco, cifra);
            AbrirSessao(sessao, conta, contas);
            return sessao;
        },
        [this](const Desfecho<Sessao> &d) {
            ocupar(false);
            if (d.falha) {
                TratarFalha(d.falha);
                ambiente_.dialogos->erro(QStringLiteral("Não foi possível ler a conta no servidor do Tabelionato:\n")
                                         + MensagemDaFalha(d.falha));
                encerrar();
                return;
            }
            sessao = *d.valor;
            sessaoAberta();
        });
}

// Runs once the account has been read. The limit is applied before the journal is offered, because
// it sets bloqueadoNoDia, and the address book and journal are created only after the check that
// code and name are present.
void TfrmRequerimento::sessaoAberta()
{
    ui->Label46->setText(TextoDoContadorDiario(sessao));
    paineis_[0]->setText(TextoDoCodigo(sessao));
    paineis_[1]->setText(TextoDoApresentante(sessao));
    // The returns menu is shown only to accounts with an empty Codigoprinc.
    ui->Retornodettulos1->setVisible(sessao.Codigoprinc.isEmpty());
    aplicarLimiteDiario();

    if (sessao.aprescod.isEmpty() || sessao.apresnm.isEmpty()) {
        encerrar();
        return;
    }

    agenda_.emplace(ambiente_.pastaPrograma, ambiente_.logs, &ambiente_.modo);
    formularioDeEntrada().usarAgenda(&*agenda_);
    // A failure to open the address book is handed to the form to deal with, and the session goes
    // on.
    try {
        agenda_->abrir();
    } catch (const Erro &e) {
        formularioDeEntrada().falhaNaAgenda(e.mensagem());
    }
    // The journal belongs to a presenter code, a user and a day, so it can only be created once
    // all three have been read into the session.
    diario_.emplace(tabelas.titulos, ambiente_.pastaPrograma,
                    Remessa::IdentidadeDoDiario{sessao.aprescod, sessao.usuario, sessao.Dataser},
                    [this](const QString &motivo) { falhaNoDiario(motivo); });
    // Titles of a blocked day could not be concluded: their journal waits for another day.
    if (!bloqueadoNoDia)
        oferecerTitulosNaoConcluidos();
    emit inicioConcluido(true);
}

// Offers each journal left by an unfinished session. Recovered titles join the current list;
// refused ones are put aside in a file whose path the user is told. Failing to search ends only
// the recovery, not the session.
void TfrmRequerimento::oferecerTitulosNaoConcluidos()
{
    Dialogos &dialogos = *ambiente_.dialogos;
    Remessa::DiariosEncontrados encontrados;
    try {
        encontrados = Remessa::ProcurarDiariosPendentes(ambiente_.pastaPrograma, sessao.aprescod);
    } catch (const Erro &e) {
        ambiente_.logs->registrarErro(e.mensagem());
        dialogos.erro(e.mensagem());
        return;
    }
    // Problems found in the search are told one by one, and the journals that could be read are
    // still offered.
    for (const QString &problema : encontrados.problemas) {
        ambiente_.logs->registrarErro(problema);
        dialogos.aviso(problema);
    }
    bool recuperou = false;
    for (const Remessa::DiarioPendente &d : encontrados.pendentes) {
        // The question speaks of titles, not records: only records whose NRCONTDEV is 1 are
        // counted, so records with 1, 2, 3, 1 make two titles.
        const auto titulos = std::count_if(d.titulos.cbegin(), d.titulos.cend(), [](const Remessa::Registro &r) {
            return r.numero(Remessa::Transacao::NRCONTDEV) == 1;
        });
        const QString pergunta = QStringLiteral("Encontrados %1 títulos não concluídos de %2. Recuperar?")
                                     .arg(titulos)
                                     .arg(d.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        // One try for each journal, so a failure with one does not keep the next from being
        // offered.
        try {
            if (dialogos.confirmar(pergunta)) {
                tabelas.titulos.acrescentar(d.titulos);
                recuperou = true;
                // The old journal goes only once this session's holds its titles.
                if (diario_->gravar())
                    Remessa::RemoverDiario(d.caminho);
            } else {
                const QString guardado = Remessa::PorDiarioDeLado(d.caminho);
                dialogos.informacao(QStringLiteral("Os títulos não foram recuperados e continuam guardados no arquivo "
                                                   "%1.")
                                        .arg(QDir::toNativeSeparators(guardado)));
            }
        } catch (const Erro &e) {
            ambiente_.logs->registrarErro(e.mensagem());
            dialogos.erro(e.mensagem());
        }
    }
    if (!recuperou)
        return;
    ui->PageControl1->setCurrentWidget(pagina(QStringLiteral("TabSheet3")));
    // Recovered titles count towards the day's limit. If they reach it, entry closes, but the
    // titles page stays so that they can be concluded.
    if (LimiteDiarioAtingido(sessao, tabelas)) {
        bloquearEntrada();
        dialogos.aviso(MensagemDoLimiteDiario(sessao));
    }
}

void TfrmRequerimento::falhaNoDiario(const QString &motivo)
{
    ambiente_.logs->registrarErro(motivo);
    // Once per session: the titles are still in the list, and every later change tries again.
    if (falhaDoDiarioAvisada_)
        return;
    falhaDoDiarioAvisada_ = true;
    ambiente_.dialogos->aviso(QStringLiteral("Não foi possível guardar a cópia de segurança dos títulos lançados:\n")
                              + motivo
                              + QStringLiteral("\nOs títulos continuam na lista; conclua o arquivo antes de fechar o "
                                               "programa."));
}

// For a day already blocked when the session opens. Unlike a limit reached while working, this
// hides the titles page as well and leaves the user on TabSheet7.
void TfrmRequerimento::aplicarLimiteDiario()
{
    paineis_[2]->setText(TextoDoMaximo(sessao));
    paineis_[3]->setText(TextoDosGerados(sessao));
    bloqueadoNoDia = DiaBloqueado(sessao);
    if (!bloqueadoNoDia)
        return;
    mostrarPagina(QStringLiteral("TabSheet7"), true);
    mostrarPagina(QStringLiteral("TabSheet3"), false);
    bloquearEntrada();
    ui->PageControl1->setCurrentWidget(pagina(QStringLiteral("TabSheet7")));
}

// Closes entry but leaves TabSheet3 and Button10 alone, so titles already in the list can still be
// concluded. Hiding Button3 also closes the import, which tests its visibility.
void TfrmRequerimento::bloquearEntrada()
{
    for (const char *nome : {"TabSheet1", "TabSheet2", "TabSheet4", "TabSheet5", "TabSheet8", "TabSheet9"})
        mostrarPagina(QString::fromLatin1(nome), false);
    ui->Button1->hide();
    ui->Button3->hide();
    ui->CheckBox14->hide();
}

void TfrmRequerimento::Button3Click()
{
    // A request's several steps make one journal entry.
    const Remessa::AdiamentoDoDiario adiamento(diario_ ? &*diario_ : nullptr);
    // Holds references to the window's record, form and tables, and lives only for this click.
    AdicaoDeRequerimento adicao(ambiente_, sessao, requerimento, formularioDeEntrada(), tabelas, descricoes,
                                agenda_ ? &*agenda_ : nullptr);
    const bool manter = ui->CheckBox14->isChecked();
    // A refused request leaves the pages and the fields as they are, for the user to correct.
    if (adicao.Button3Click(ui->CheckBox10->isChecked(), manter) != AdicaoDeRequerimento::Resultado::Adicionado)
        return;
    // The ticked box returns the user to TabSheet4, the cleared one to TabSheet5, for the next
    // request.
    ui->PageControl1->setCurrentWidget(pagina(manter ? QStringLiteral("TabSheet4") : QStringLiteral("TabSheet5")));
    ui->Button10->show();
    if (adicao.limiteAtingido()) {
        // The file can still be concluded: the titles page and its button stay.
        bloquearEntrada();
        ui->PageControl1->setCurrentWidget(pagina(QStringLiteral("TabSheet3")));
        ambiente_.dialogos->aviso(adicao.mensagemDoLimite());
    }
}

void TfrmRequerimento::Retornodettulos1Click()
{
    // A new window each time, on a connection of its own with the session's login.
    retornos_ = new Tfrmretornos(ambiente_, conexaoDaSessao(), sessao.cidade, sessao.aprescod, this);
    retornos_->setAttribute(Qt::WA_DeleteOnClose);
    retornos_->open();
}

// Before sessaoAberta() there is no address book and the window receives null. open() does not
// block, and the window deletes itself when closed.
void TfrmRequerimento::GerarCartadeAnuencia1Click()
{
    anuencia_ = new TFrmAnuencia(ambiente_, sessao, agenda_ ? &*agenda_ : nullptr, this);
    anuencia_->setAttribute(Qt::WA_DeleteOnClose);
    anuencia_->open();
}

void TfrmRequerimento::GerarAutorizacao1Click()
{
    autorizacao_ = new TFrmAutoMedInc(ambiente_, sessao, agenda_ ? &*agenda_ : nullptr, this);
    autorizacao_->setAttribute(Qt::WA_DeleteOnClose);
    autorizacao_->open();
}

void TfrmRequerimento::ManualemVideo1Click()
{
    manual_ = new Tfrmmanuaison(ambiente_, this);
    manual_->setAttribute(Qt::WA_DeleteOnClose);
    manual_->open();
}

void TfrmRequerimento::AssinadorDigital1Click()
{
    auto *janela = new TFrmAssinAvulsos(ambiente_.configuracao.bancoCertificados, *ambiente_.dialogos, this);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->open();
}

void TfrmRequerimento::AssinaremLote1Click()
{
    auto *janela = new TfrmAssinLote(ambiente_.configuracao.bancoCertificados, *ambiente_.dialogos, this);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->open();
}

// First half of the conclusion: snapshot, repeated titles, server reachable, confirmation. Each
// path that stops here emits conclusaoTerminada; the path that goes on leaves that to concluir().
void TfrmRequerimento::Button10Click()
{
    Dialogos &dialogos = *ambiente_.dialogos;
    // The snapshot is a second copy of the titles: a failure must not stop the conclusion.
    try {
        Remessa::SalvarInstantaneo(tabelas.titulos, sessao, ambiente_.pastaPrograma, QDateTime::currentDateTime());
    } catch (const Erro &e) {
        ambiente_.logs->registrarErro(e.mensagem());
    }
    // Repeated titles stop the conclusion before the server is contacted, and the user is taken to
    // the list to remove them.
    if (const auto repetidos = Remessa::TitulosRepetidos(tabelas.titulos)) {
        dialogos.aviso(*repetidos);
        ui->PageControl1->setCurrentWidget(pagina(QStringLiteral("TabSheet3")));
        ui->Button10->show();
        ui->Button10->setEnabled(true);
        emit conclusaoTerminada();
        return;
    }
    ocupar(true, QStringLiteral("Verificando a conexão com o servidor..."));
    EmSegundoPlano(
        this, [c = ambiente_.configuracao] { return ServidorAcessivel(c.servidor, c.porta); },
        [this](const Desfecho<bool> &d) {
            ocupar(false);
            Dialogos &dialogos = *ambiente_.dialogos;
            // An unreachable server and a failed test get the same warning. Nothing has been
            // changed yet, so the user can simply try again.
            if (d.falha || !*d.valor) {
                dialogos.aviso(QStringLiteral("verifique sua conexão de internet para poder continuar. Pois foi "
                                              "detectado um problema de conexão após resolvido o problema tente "
                                              "novamente concluír."));
            } else if (dialogos.confirmar(QStringLiteral("Deseja encerrar o lançamentos de títulos e gerar o arquivo "
                                                         "de envio ao Tabelionato?"))) {
                // Returns without the signal: the work has only begun, and concluir() emits it at
                // its end.
                concluir();
                return;
            }
            emit conclusaoTerminada();
        });
}

namespace {

// A conclusion's tables and session, copied for its worker and given back,
// with the check of the file it wrote.
struct Conclusao {
    QList<Remessa::Registro> cabecalho, titulos, rodape;
    Sessao sessao;
    Remessa::ResultadoDaConclusao resultado;
    QList<Remessa::ProblemaNoArquivo> verificacao;
};

} // namespace

// Second half of the conclusion. The worker writes the file from copies of the tables and the
// session, lists it in PDF and checks it; the results replace the window's own only if all of this
// succeeds, so after a failure the titles are still in the list.
void TfrmRequerimento::concluir()
{
    ocupar(true, QStringLiteral("Gerando o arquivo de remessa..."));
    Conclusao entrada{tabelas.cabecalho.registros(), tabelas.titulos.registros(), tabelas.rodape.registros(), sessao,
                      {}, {}};
    EmSegundoPlano(
        this,
        [servidor = conexaoDaSessao(), entrada = std::move(entrada), requerimento = requerimento,
         solidario = formularioDeEntrada().solidario(), pasta = ambiente_.pastaPrograma]() mutable {
            // The tables are rebuilt inside the worker, so those shown by the window's grids are
            // never touched from another thread.
            Remessa::TabelasRemessa tabelasDoTrabalho;
            tabelasDoTrabalho.cabecalho.substituir(entrada.cabecalho);
            tabelasDoTrabalho.titulos.substituir(entrada.titulos);
            tabelasDoTrabalho.rodape.substituir(entrada.rodape);
            BancoDeDados banco = servidor.abrir();
            // The reference makes the conclusion and the listing work on the very session that is
            // returned to the window.
            Sessao &s = entrada.sessao;
            entrada.resultado = Remessa::ConcluirArquivo(
                tabelasDoTrabalho, requerimento, solidario, s, pasta, banco,
                [&s](const Remessa::TabelaRegistros &titulos, const QString &pdf) {
                    Relatorio::ListagemDeTitulos listagem = Relatorio::MontarListagemDeTitulos(titulos, s);
                    Relatorio::GerarPdfDoRelatorio(listagem.documento, pdf);
                    return listagem.avisos;
                });
            // The file as written, checked by the notary's intake rules before anyone delivers it.
            entrada.verificacao = VerificarArquivosDeRemessa(
                {QDir(entrada.resultado.pastaDoDia).filePath(entrada.resultado.nomeDoArquivo)});
            entrada.cabecalho = tabelasDoTrabalho.cabecalho.registros();
            entrada.titulos = tabelasDoTrabalho.titulos.registros();
            entrada.rodape = tabelasDoTrabalho.rodape.registros();
            // A captured variable is not moved implicitly on return; without std::move the record
            // lists would be copied.
            return std::move(entrada);
        },
        [this](const Desfecho<Conclusao> &d) {
            ocupar(false);
            if (d.falha) {
                // True means that registering an existing file has started on another worker,
                // which will emit conclusaoTerminada itself; going on here would emit it twice.
                if (falhaNaConclusao(d.falha))
                    return;
            } else {
                tabelas.cabecalho.substituir(d.valor->cabecalho);
                tabelas.titulos.substituir(d.valor->titulos);
                tabelas.rodape.substituir(d.valor->rodape);
                // Replaced before arquivoConcluido(), which shows the day's count from it.
                sessao = d.valor->sessao;
                arquivoConcluido(d.valor->resultado, d.valor->verificacao);
            }
            emit conclusaoTerminada();
        });
}

// After a conclusion the panel shows the day's count, with or without a daily limit.
void TfrmRequerimento::mostrarGeradosNoDia()
{
    paineis_[3]->setText(QStringLiteral("Títulos gerados no dia: ") + QString::number(sessao.Gerados));
}

// Final state after a written file: reports what went wrong beside it, shows the result page and
// closes entry. A failed listing or counters that did not advance do not undo the file, so they
// are told and the method goes on.
void TfrmRequerimento::arquivoConcluido(const Remessa::ResultadoDaConclusao &r,
                                        const QList<Remessa::ProblemaNoArquivo> &verificacao)
{
    Dialogos &dialogos = *ambiente_.dialogos;
    // The titles are in the file and the counters done (or told): nothing left to recover.
    if (diario_)
        diario_->limpar();
    // Kept for later clicks: Button15Click() opens this folder and mostrarVerificacao() names this
    // file.
    nmdiretorio = r.pastaDoDia;
    nmarquivo = r.nomeDoArquivo;
    for (const QString &aviso : r.avisosDaListagem)
        dialogos.aviso(aviso);
    if (!r.falhaDaListagem.isEmpty()) {
        ambiente_.logs->registrarErro(r.falhaDaListagem);
        dialogos.erro(QStringLiteral("O arquivo %1 foi gravado na pasta %2, mas a listagem de títulos em PDF não "
                                     "pôde ser gerada: %3")
                          .arg(nmarquivo, QDir::toNativeSeparators(nmdiretorio), r.falhaDaListagem));
    }
    if (!r.contadoresAvancados) {
        dialogos.erro(QStringLiteral("O arquivo %1 foi gravado na pasta %2, mas os contadores da conta não puderam "
                                     "ser atualizados no servidor: %3\nInforme o Tabelionato antes de gerar outro "
                                     "arquivo.")
                          .arg(nmarquivo, QDir::toNativeSeparators(nmdiretorio), r.motivoSemContadores));
    }

    ui->LabelResultado->setText(QStringLiteral("CONTENDO %1 TÍTULOS NO ARQUIVO DE NOME %2").arg(r.titulos).arg(nmarquivo));
    verificacao_ = verificacao;
    // One problem of gravity Erro is enough for the refusal text. With three lesser ones and no
    // error the label reads "3 aviso(s), sem erros".
    const bool erros = std::any_of(verificacao.cbegin(), verificacao.cend(), [](const Remessa::ProblemaNoArquivo &p) {
        return p.problema.gravidade == Remessa::Gravidade::Erro;
    });
    if (verificacao.isEmpty())
        ui->LabelVerificacao->setText(QStringLiteral("Arquivo verificado pelas regras do Tabelionato: nenhum problema "
                                                     "encontrado."));
    else if (!erros)
        ui->LabelVerificacao->setText(QStringLiteral("Arquivo verificado pelas regras do Tabelionato: %1 aviso(s), "
                                                     "sem erros.")
                                          .arg(verificacao.size()));
    else
        ui->LabelVerificacao->setText(QStringLiteral("O ARQUIVO TEM ERROS QUE O TABELIONATO RECUSARIA: NÃO O ENTREGUE "
                                                     "COMO ESTÁ."));
    mostrarGeradosNoDia();
    // The result page is shown and selected before the others are hidden; the other way round, the
    // tab widget would choose a new current page as each one vanished.
    mostrarPagina(QStringLiteral("TabSheet8"), true);
    ui->PageControl1->setCurrentWidget(pagina(QStringLiteral("TabSheet8")));
    for (const char *nome : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet9"})
        mostrarPagina(QString::fromLatin1(nome), false);
    ui->Button10->hide();
    // Disabled as well as hidden, since haTitulosMudou could show the button again.
    ui->Button10->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->CheckBox14, ui->CheckBox10, ui->Button1, ui->Button3})
        w->hide();
    // Comes last, when the result page is already in place behind the message and the list of
    // problems.
    if (erros) {
        dialogos.erro(QStringLiteral("O arquivo %1 tem erros que o Tabelionato recusaria e não deve ser entregue como "
                                     "está. Nada foi apagado; veja a lista dos problemas.")
                          .arg(nmarquivo));
        mostrarVerificacao();
    }
}

// Shows the check of the last concluded file, which is why arquivoConcluido() stores it; the same
// list can be reopened by its button.
void TfrmRequerimento::mostrarVerificacao()
{
    verificacaoAberta_ = new TfrmVerificacao(verificacao_, {QDir(nmdiretorio).filePath(nmarquivo)}, *ambiente_.dialogos,
                                             this);
    verificacaoAberta_->setAttribute(Qt::WA_DeleteOnClose);
    verificacaoAberta_->open();
}

void TfrmRequerimento::ImportarPlanilha1Click()
{
    // Button3's visibility stands for "entry is open": reaching the limit and concluding a file
    // both hide it.
    if (sessao.aprescod.isEmpty() || bloqueadoNoDia || !ui->Button3->isVisible()) {
        ambiente_.dialogos->aviso(bloqueadoNoDia || LimiteDiarioAtingido(sessao, tabelas)
                                      ? MensagemDoLimiteDiario(sessao)
                                      : QStringLiteral("Entre com o seu usuário antes de importar uma planilha."));
        return;
    }
    // The import starts from the record as the session began, not from the current one, so fields
    // typed for an unfinished request do not leak into every imported one.
    importacao_ = new TfrmImportacao(ambiente_, sessao, tabelas, agenda_ ? &*agenda_ : nullptr, requerimentoInicial_,
                                     formularioDeEntrada().tipoDoRequerimento(), this);
    importacao_->setAttribute(Qt::WA_DeleteOnClose);
    // Thousands of requests: the journal follows at most once a second, and at the end.
    connect(importacao_, &TfrmImportacao::importacaoIniciada, this, [this] {
        if (diario_)
            diario_->adiar();
    });
    // The journal resumes before the test for zero requests, as it was put off when the import
    // began, whatever came of it.
    connect(importacao_, &TfrmImportacao::importacaoTerminada, this, [this](int requerimentos) {
        if (diario_)
            diario_->retomar();
        if (requerimentos == 0)
            return;
        ui->Button10->show();
        ui->PageControl1->setCurrentWidget(pagina(QStringLiteral("TabSheet3")));
        // Closes entry without another message; the import's own final text gives the reason when
        // the limit stopped it.
        if (LimiteDiarioAtingido(sessao, tabelas))
            bloquearEntrada();
    });
    importacao_->open();
}

void TfrmRequerimento::VerificarArquivo1Click()
{
    const QStringList arquivos = ambiente_.dialogos->escolherArquivos(
        QStringLiteral("Verificar arquivo de remessa"), Remessa::PastaDoApresentante(ambiente_.pastaPrograma, sessao.aprescod),
        QStringLiteral("Arquivos de remessa (B*);;Todos os arquivos (*)"));
    if (arquivos.isEmpty())
        return;
    ocupar(true, QStringLiteral("Verificando..."));
    EmSegundoPlano(
        this, [arquivos] { return VerificarArquivosDeRemessa(arquivos); },
        [this, arquivos](const Desfecho<QList<Remessa::ProblemaNoArquivo>> &d) {
            // The window is released before the failure is thrown on, so it does not stay
            // disabled.
            ocupar(false);
            if (d.falha)
                std::rethrow_exception(d.falha);
            verificacaoAberta_ = new TfrmVerificacao(*d.valor, arquivos, *ambiente_.dialogos, this);
            verificacaoAberta_->setAttribute(Qt::WA_DeleteOnClose);
            verificacaoAberta_->open();
        });
}

// Sorts a failure of concluir() or registrarArquivoPendente() by type. The return value is true
// only when the user chose to register the pending file: a new worker is then running and the
// caller must not announce the end.
bool TfrmRequerimento::falhaNaConclusao(std::exception_ptr falha)
{
    Dialogos &dialogos = *ambiente_.dialogos;
    try {
        std::rethrow_exception(falha);
    } catch (const Remessa::ArquivoExistente &e) {
        // Nothing was written: the file there may be waiting for delivery.
        ambiente_.logs->registrarErro(e.mensagem());
        // Only a file still pending is offered for registration; in the other situations the
        // message is just shown. Neither case touches the titles in the list.
        if (e.situacao() != Remessa::ArquivoExistente::Pendente) {
            dialogos.erro(e.mensagem());
        } else if (dialogos.confirmar(e.mensagem())) {
            registrarArquivoPendente(e.nomeDoArquivo());
            return true;
        }
        return false;
    } catch (const ErroDeBanco &e) {
        // Other database errors leave the try block and reach the general message below, as do the
        // exceptions swallowed by the empty handler.
        if (e.perdaDeConexao()) {
            TratarFalha(falha); // ends the program
            return false;
        }
    } catch (...) {
    }
    const QString mensagem = MensagemDaFalha(falha);
    ambiente_.logs->registrarErro(mensagem);
    dialogos.erro(QStringLiteral("O arquivo não foi concluído:\n") + mensagem
                  + QStringLiteral("\nOs títulos continuam na lista; corrija o problema e conclua novamente."));
    return false;
}

// Registers on the server a file that already exists on disk. Only the session is taken back from
// the worker: the tables are not touched here, so the titles now in the list remain to be
// concluded.
void TfrmRequerimento::registrarArquivoPendente(const QString &nomeDoArquivo)
{
    ocupar(true, QStringLiteral("Registrando o arquivo no servidor..."));
    EmSegundoPlano(
        this,
        [servidor = conexaoDaSessao(), nomeDoArquivo, s = sessao, pasta = ambiente_.pastaPrograma]() mutable {
            BancoDeDados banco = servidor.abrir();
            const Remessa::ResultadoDaConclusao r = Remessa::RegistrarArquivoPendente(nomeDoArquivo, s, pasta, banco);
            return std::make_pair(r, s);
        },
        [this](const Desfecho<std::pair<Remessa::ResultadoDaConclusao, Sessao>> &d) {
            ocupar(false);
            if (d.falha) {
                // A failure here goes through the same sorting, and may again lead to a
                // registration that announces its own end.
                if (falhaNaConclusao(d.falha))
                    return;
            } else {
                sessao = d.valor->second;
                mostrarGeradosNoDia();
                ambiente_.dialogos->informacao(Remessa::MensagemDoArquivoRegistrado(d.valor->first));
            }
            emit conclusaoTerminada();
        });
}

void TfrmRequerimento::Button15Click()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(nmdiretorio + u'/'));
}

// The user has accepted the loss of the titles, so their journal is cleared and the next start
// will not offer them. Endings that skip this method keep the journal for recovery.
void TfrmRequerimento::Sair1Click()
{
    if (!ambiente_.dialogos->confirmar(
            QStringLiteral("Deseja encerrar o programa? (caso haja títulos lançados sem gerar o arquivo, os títulos "
                           "que foram lançados serão pederdidos).")))
        return;
    if (diario_)
        diario_->limpar();
    encerrar();
}

void TfrmRequerimento::ArquivosGerados1Click()
{
    const QString pasta = Remessa::PastaDoApresentante(ambiente_.pastaPrograma, sessao.aprescod);
    // Created if it is missing, so that there is a folder to open before the first file is
    // generated.
    QDir().mkpath(pasta);
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

void TfrmRequerimento::Button1Click()
{
    const auto layout = Relatorio::SelecionarLayoutDoRequerimento(formularioDeEntrada().tipoDoRequerimento(), sessao.cidade,
                                                                  sessao.aprescod);
    Relatorio::Visualizar(Relatorio::DocumentoDoRequerimento(layout, requerimento), *ambiente_.dialogos, this);
}

// Empty amounts of the line enter as 0. exec() blocks until the window closes, so it can live on
// the stack, unlike the windows opened with open().
void TfrmRequerimento::DescreverJuros(int linha)
{
    Tfrmdescri janela(linha, requerimento.centavos(CampoDaLinha(CampoLinha::ValorOriginal, linha)).value_or(0),
                      requerimento.centavos(CampoDaLinha(CampoLinha::Valor, linha)).value_or(0), descricoes,
                      *ambiente_.dialogos, this);
    janela.exec();
}

// The frame's close button is refused until `fechar` is set, which steers the user to the menu and
// its question about unconcluded titles. The address book and the error window are closed only
// when the closing is accepted.
void TfrmRequerimento::closeEvent(QCloseEvent *evento)
{
    if (!sessao.fechar) {
        evento->ignore();
        ambiente_.dialogos->informacao(QStringLiteral("Para fechar o programa vá até o Menu e clique em Sair."));
        return;
    }
    if (agenda_)
        agenda_->fechar();
    if (erros_)
        erros_->close();
    evento->accept();
}

void TfrmRequerimento::alternarJanelaDeErros()
{
    if (erros_) {
        erros_->close();
        return;
    }
    erros_ = new Tfrmerros(*ambiente_.logs, ambiente_.modo, this);
    erros_->show();
}

// With the mode inactive this only reveals four pages and never hides them again. With it active
// it toggles, taking TabSheet9 as the current state; TabSheet7 is shown along with the rest but
// not hidden with them.
void TfrmRequerimento::alternarVisaoDeDesenvolvedor()
{
    if (!ambiente_.modo.ativo()) {
        for (const char *nome : {"TabSheet9", "TabSheet1", "TabSheet8", "TabSheet7"})
            mostrarPagina(QString::fromLatin1(nome), true);
        return;
    }
    const bool mostrar = !paginaVisivel(QStringLiteral("TabSheet9"));
    for (const char *nome : {"TabSheet9", "TabSheet1", "TabSheet8"})
        mostrarPagina(QString::fromLatin1(nome), mostrar);
    if (mostrar)
        mostrarPagina(QStringLiteral("TabSheet7"), true);
    titulos_->mostrarGradesDeDesenvolvedor(mostrar);
    // Overrides the visibility that otherwise follows the list of titles, until the next change of
    // haTitulosMudou.
    ui->Button10->setVisible(mostrar);
}

bool TfrmRequerimento::eventFilter(QObject *objeto, QEvent *evento)
{
    // The maintenance keys work from any window of the program.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType()) {
        // An application filter sees a key first for the native window and then for the widget.
        // Accepting widgets only avoids acting twice, and makes the cast to QWidget further down
        // valid.
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const Qt::KeyboardModifiers modificadores = tecla->modifiers();
        // Holding the key down acts only once. Ctrl, Shift or both will do here, whereas the keys
        // below ask for Shift and nothing else.
        if (tecla->key() == Qt::Key_F11 && !tecla->isAutoRepeat()
            && (modificadores & (Qt::ControlModifier | Qt::ShiftModifier))) {
            // With both held, the load comes first and the save after it.
            if (modificadores & Qt::ControlModifier)
                titulos_->CarregarTitulos();
            if (modificadores & Qt::ShiftModifier)
                titulos_->SalvarTitulos();
            return true;
        }
        if (tecla->modifiers() == Qt::ShiftModifier && !tecla->isAutoRepeat()) {
            switch (tecla->key()) {
            case Qt::Key_Escape: alternarJanelaDeErros(); return true;
            // Only lifts the refusal in closeEvent(); the window itself stays open.
            case Qt::Key_F1: sessao.fechar = true; return true;
            case Qt::Key_F12:
                // From inside the error window this key is not consumed but passed on, so that
                // window can use it.
                if (static_cast<QWidget *>(objeto)->window() == erros_)
                    break;
                alternarVisaoDeDesenvolvedor();
                return true;
            default: break;
            }
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}
