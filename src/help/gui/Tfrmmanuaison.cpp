/*
 * Runs the manual's dialog, a stack of two pages: the list with its search, and the video. The
 * first show starts a read in the background, whose result fills the model, sets the search
 * button's text and selects a row. The viewing, browser and copy buttons all start from that
 * current row and get its address through endereco(). The embedded player is made at the first
 * viewing and then reused; once it cannot be had or has failed, semReprodutor_ sends later
 * viewings to the system's browser.
 */
#include "help/gui/Tfrmmanuaison.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/falhas.h"
#include "base/registro_de_logs.h"
#include "base/segundo_plano.h"
#include "help/gui/reprodutor_de_video.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString PorPalavra = QStringLiteral("Pesquisar por palavras chave");
const QString CancelarBusca = QStringLiteral("Cancelar busca");

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

Tfrmmanuaison::Tfrmmanuaison(Ambiente &ambiente, QWidget *parent) : QDialog(parent), ambiente_(ambiente)
{
    setObjectName(QStringLiteral("frmmanuaison"));
    setWindowTitle(QStringLiteral("Manual online"));
    resize(820, 560);
    auto *coluna = new QVBoxLayout(this);
    vistas_ = new QStackedWidget(this);
    coluna->addWidget(vistas_);

    auto *lista = new QWidget(vistas_);
    auto *colunaDaLista = new QVBoxLayout(lista);
    auto *linhaDaBusca = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Pesquisar:"), lista);
    busca_ = new QLineEdit(lista);
    busca_->setObjectName(QStringLiteral("Edit1"));
    rotulo->setBuddy(busca_);
    auto *porAssunto = botao(lista, "Button1", QStringLiteral("Pesquisar por assunto"));
    porPalavra_ = botao(lista, "Button2", PorPalavra);
    linhaDaBusca->addWidget(rotulo);
    linhaDaBusca->addWidget(busca_, 1);
    linhaDaBusca->addWidget(porAssunto);
    linhaDaBusca->addWidget(porPalavra_);
    colunaDaLista->addLayout(linhaDaBusca);
    grade_ = new QTableView(lista);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setAccessibleName(QStringLiteral("Vídeos do manual"));
    // The model is a member of the dialog, and the view only refers to it.
    grade_->setModel(&modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    colunaDaLista->addWidget(grade_, 1);
    auto *botoesDaLista = new QHBoxLayout;
    auto *visualizar = botao(lista, "Button3", QStringLiteral("Visualizar vídeo de manual"));
    auto *noNavegador = botao(lista, "Button4", QStringLiteral("Abrir no navegador"));
    auto *copiar = botao(lista, "Button5", QStringLiteral("Copiar Link"));
    auto *sair = botao(lista, "Button6", QStringLiteral("Sair"));
    for (QPushButton *b : {visualizar, noNavegador, copiar})
        botoesDaLista->addWidget(b);
    botoesDaLista->addStretch();
    botoesDaLista->addWidget(sair);
    colunaDaLista->addLayout(botoesDaLista);
    // The list must be the first page added, since the way back from a video selects index 0.
    vistas_->addWidget(lista);

    paginaDoVideo_ = new QWidget(vistas_);
    auto *colunaDoVideo = new QVBoxLayout(paginaDoVideo_);
    auto *botoesDoVideo = new QHBoxLayout;
    auto *voltar = botao(paginaDoVideo_, "Button7", QStringLiteral("Voltar a pesquisa"));
    auto *sairDoVideo = botao(paginaDoVideo_, "Button8", QStringLiteral("Sair"));
    botoesDoVideo->addWidget(voltar);
    botoesDoVideo->addStretch();
    botoesDoVideo->addWidget(sairDoVideo);
    colunaDoVideo->addLayout(botoesDoVideo);
    vistas_->addWidget(paginaDoVideo_);

    connect(porAssunto, &QPushButton::clicked, this, Protegido(this, &Tfrmmanuaison::Button1Click));
    connect(porPalavra_, &QPushButton::clicked, this, Protegido(this, &Tfrmmanuaison::Button2Click));
    connect(visualizar, &QPushButton::clicked, this, Protegido(this, &Tfrmmanuaison::Button3Click));
    connect(noNavegador, &QPushButton::clicked, this, Protegido(this, &Tfrmmanuaison::Button4Click));
    connect(copiar, &QPushButton::clicked, this, Protegido(this, &Tfrmmanuaison::Button5Click));
    connect(voltar, &QPushButton::clicked, this, Protegido(this, &Tfrmmanuaison::Button7Click));
    // Both exit buttons go through close(), so that closeEvent can empty the player first.
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    connect(sairDoVideo, &QPushButton::clicked, this, &QDialog::close);
}

Tfrmmanuaison::~Tfrmmanuaison() = default;

void Tfrmmanuaison::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Show events come again, for instance when the window is restored, and must not repeat the
    // read or undo the user's column width and search.
    if (mostrado_)
        return;
    mostrado_ = true;
    grade_->setColumnWidth(0, 360);
    ler(std::nullopt, QString());
}

bool Tfrmmanuaison::mostrandoVideo() const
{
    return vistas_->currentWidget() == paginaDoVideo_;
}

// Reads the rows without blocking the window: the first function gets the list, the second puts it
// in the dialog. With no palavra every row is read; posicionarEm chooses the row selected
// afterwards, an empty one meaning the first.
void Tfrmmanuaison::ler(const std::optional<QString> &palavra, const QString &posicionarEm)
{
    // Disabling both pages keeps a second search or a viewing from starting while the rows are on
    // their way. The result handler enables them again before it looks at the outcome, so a
    // failure does not leave them locked.
    vistas_->setEnabled(false);
    // The connection data is taken from ambiente_ while the lambda is built, so the work itself
    // captures no pointer to the dialog.
    EmSegundoPlano(
        this,
        [conexao = ConexaoPublica(ambiente_), palavra] {
            BancoDeDados banco = conexao.abrir();
            return Manuais::Ler(banco, palavra);
        },
        [this, palavra, posicionarEm](const Desfecho<QList<Manual>> &d) {
            vistas_->setEnabled(true);
            if (d.falha) {
                ambiente_.logs->registrarErro(MensagemDaFalha(d.falha));
                ambiente_.dialogos->erro(
                    QStringLiteral("Não foi possível conectar ao servidor por favor verifique a conexão."));
                close();
                return;
            }
            modelo_.definir(*d.valor);
            // The state and the button's text change only after a successful read, so they
            // describe the rows actually in the grid.
            filtrado_ = palavra.has_value();
            porPalavra_->setText(filtrado_ ? CancelarBusca : PorPalavra);
            // The filter finds the keyword anywhere in Pchaves, but this looks for it at the
            // start. With "selo" and the single row "ato, selo" the answer is -1, and no row gets
            // selected.
            posicionar(posicionarEm.isEmpty()
                           ? 0
                           : Manuais::PrimeiraQueComeca(modelo_.manuais(), &Manual::pchaves, posicionarEm));
            emit manuaisLidos();
        });
}

void Tfrmmanuaison::posicionar(qsizetype linha)
{
    // A search without a result arrives as -1 and leaves the current row as it was; an empty grid
    // stops row 0 here too.
    if (linha < 0 || linha >= modelo_.rowCount())
        return;
    grade_->selectRow(int(linha));
    grade_->scrollTo(modelo_.index(int(linha), 0));
}

// The pointer leads into the model's own list, so use it before the next read replaces the rows.
// Null when no row is current.
const Manual *Tfrmmanuaison::atual() const
{
    const QModelIndex i = grade_->currentIndex();
    return i.isValid() && i.row() < modelo_.rowCount() ? &modelo_.manuais()[i.row()] : nullptr;
}

void Tfrmmanuaison::Button1Click()
{
    // Searches the loaded rows only, without going to the server, so under a keyword filter it
    // finds nothing outside that filter.
    posicionar(Manuais::PrimeiraQueComeca(modelo_.manuais(), &Manual::assunto, busca_->text()));
}

void Tfrmmanuaison::Button2Click()
{
    // The same button sets and cancels the filter. The typed text goes in twice, as the filter and
    // as the start of the row to select.
    if (filtrado_)
        ler(std::nullopt, QString());
    else
        ler(busca_->text(), busca_->text());
}

// Without a current row this returns nullopt silently; a message appears only when building the
// address throws. Callers just stop on nullopt.
std::optional<Manuais::EnderecoDoVideo> Tfrmmanuaison::endereco()
{
    const Manual *m = atual();
    if (!m)
        return std::nullopt;
    try {
        return Manuais::EnderecoDoVideo::De(ambiente_.configuracao, m->url);
    } catch (const Erro &e) {
        ambiente_.dialogos->aviso(e.mensagem());
        return std::nullopt;
    }
}

ReprodutorDeVideo *Tfrmmanuaison::reprodutor() const
{
    // The QPointer becomes null when the widget is deleted, but the plain interface pointer does
    // not, so the first must be tested before the second is handed out.
    return reprodutor_ ? interfaceDoReprodutor_ : nullptr;
}

// On failure this only logs the reason and returns false; Button3Click then opens the browser.
bool Tfrmmanuaison::criarReprodutor()
{
    QString motivo;
    FabricaDeReprodutor *fabrica = CarregarReprodutor(&motivo);
    if (!fabrica) {
        ambiente_.logs->registrarErro(QStringLiteral("O visualizador de vídeos não pôde ser carregado: ") + motivo);
        return false;
    }
    ReprodutorDeVideo *r = fabrica->criar(paginaDoVideo_);
    interfaceDoReprodutor_ = r;
    reprodutor_ = r->widget();
    // Position 0 puts the player above the row of buttons, and the stretch gives it the remaining
    // height. The cast relies on the constructor having given this page a QVBoxLayout.
    static_cast<QVBoxLayout *>(paginaDoVideo_->layout())->insertWidget(0, reprodutor_, 1);
    // When the engine cannot run here, the system's browser plays the video.
    r->aoFalhar(Protegido([this] {
        // Set first, so that later viewings go straight to the browser and no second player is
        // made.
        semReprodutor_ = true;
        // This runs inside a call from the player itself, so its deletion has to wait for the
        // event loop.
        reprodutor_->deleteLater();
        vistas_->setCurrentIndex(0);
        ambiente_.logs->registrarErro(QStringLiteral("O visualizador de vídeos do Vortelan terminou ao abrir."));
        if (const std::optional<Manuais::EnderecoDoVideo> e = endereco())
            abrirNoSistema(e->noNavegador);
    }));
    return true;
}

void Tfrmmanuaison::abrirNoSistema(const QString &endereco)
{
    ambiente_.dialogos->informacao(QStringLiteral("O visualizador de vídeos do Vortelan não pôde ser iniciado neste "
                                                  "computador; o vídeo foi aberto no navegador."));
    QDesktopServices::openUrl(QUrl(endereco, QUrl::TolerantMode));
}

void Tfrmmanuaison::Button3Click()
{
    const std::optional<Manuais::EnderecoDoVideo> e = endereco();
    if (!e)
        return;
    // The order of the tests matters: a known failure is not tried again, and an existing player
    // is reused. Only when neither holds is one created.
    if (!semReprodutor_ && !reprodutor_ && !criarReprodutor())
        semReprodutor_ = true;
    if (semReprodutor_) {
        abrirNoSistema(e->noNavegador);
        return;
    }
    vistas_->setCurrentWidget(paginaDoVideo_);
    // The player gets the address with the identifier as stored; the browser and the clipboard get
    // the one with %22 for double quotes.
    reprodutor()->carregar(QUrl(e->naVisualizacao, QUrl::TolerantMode));
}

void Tfrmmanuaison::Button4Click()
{
    if (const std::optional<Manuais::EnderecoDoVideo> e = endereco())
        QDesktopServices::openUrl(QUrl(e->noNavegador, QUrl::TolerantMode));
}

void Tfrmmanuaison::Button5Click()
{
    if (const std::optional<Manuais::EnderecoDoVideo> e = endereco())
        QGuiApplication::clipboard()->setText(e->noNavegador);
}

void Tfrmmanuaison::Button7Click()
{
    vistas_->setCurrentIndex(0);
    // Leaving the page only hides the player, so a blank page is loaded to end the video. Before
    // the first viewing there is no player to empty.
    if (ReprodutorDeVideo *r = reprodutor())
        r->carregar(QUrl(QStringLiteral("about:blank")));
}

void Tfrmmanuaison::closeEvent(QCloseEvent *evento)
{
    // Closing a dialog normally hides it without deleting it, so a video left loaded could go on
    // playing unseen.
    if (ReprodutorDeVideo *r = reprodutor())
        r->carregar(QUrl(QStringLiteral("about:blank")));
    QDialog::closeEvent(evento);
}
