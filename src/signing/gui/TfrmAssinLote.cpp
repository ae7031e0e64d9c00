/*
 * Lists PDF files and signs them one by one, each in its own signing window. Button1Click() fills
 * the list, Button2Click() opens the store and starts the run, and assinarProximo() opens the
 * window for row proximo_. When that window finishes, its result is recorded and the next call is
 * queued, until the rows run out. The window is itself the set of choices passed to each signing
 * window, which is how the first file's choices reach the later ones.
 */
#include "signing/gui/TfrmAssinLote.h"

#include "base/dialogos.h"
#include "base/erro.h"
#include "base/falhas.h"
#include "signing/core/assinatura_avulsa.h"
#include "signing/gui/TFrmAssinAvulsos.h"
#include "ui_TfrmAssinLote.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>

using namespace Assinatura;

TfrmAssinLote::TfrmAssinLote(const QString &banco, Dialogos &dialogos, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmAssinLote>()), banco_(banco), dialogos_(dialogos),
      modelo_(new ArquivosDoLote(this))
{
    ui->setupUi(this);
    ui->DBGrid1->setModel(modelo_);
    ui->DBGrid1->setColumnWidth(ArquivosDoLote::ColunaArquivo, 552);
    ui->DBGrid1->setColumnWidth(ArquivosDoLote::ColunaAssinado, 54);
    ui->DBGrid1->verticalHeader()->hide();
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("Progresso"));
    progresso_->setAccessibleName(QStringLiteral("Arquivos assinados"));
    progresso_->setFormat(QStringLiteral("Arquivo %v de %m"));
    progresso_->hide();
    ui->vbox1->addWidget(progresso_);
    // The count follows the model, whichever command changed the list.
    connect(modelo_, &QAbstractItemModel::modelReset, this, &TfrmAssinLote::mostrarQuantidade);
    connect(modelo_, &QAbstractItemModel::rowsRemoved, this, &TfrmAssinLote::mostrarQuantidade);
    connect(ui->Button1, &QPushButton::clicked, this, Protegido(this, &TfrmAssinLote::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, Protegido(this, &TfrmAssinLote::Button2Click));
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmAssinLote::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TfrmAssinLote::Button4Click);
}

TfrmAssinLote::~TfrmAssinLote() = default;

void TfrmAssinLote::mostrarQuantidade()
{
    ui->Label1->setText(QStringLiteral("Quantidade: %1").arg(modelo_->quantidade()));
}

void TfrmAssinLote::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Showing the window again must not reload the list.
    if (mostrado_)
        return;
    mostrado_ = true;
    FormShow();
}

void TfrmAssinLote::FormShow()
{
    if (!arquivo.isEmpty())
        Button1Click();
}

// With a given file the list holds just that one and no dialog appears. Otherwise the user picks a
// folder, starting from the last one used.
void TfrmAssinLote::Button1Click()
{
    // Emptied before asking, so cancelling the dialog leaves an empty list.
    modelo_->listar({});
    if (!arquivo.isEmpty()) {
        const QFileInfo info(arquivo);
        Local = PastaDoLote(info.absolutePath());
        modelo_->listar({info.fileName()});
        return;
    }
    const std::optional<QString> pasta = dialogos_.escolherPasta(QStringLiteral("Abrir pasta com os PDF"), Local);
    if (!pasta)
        return;
    Local = PastaDoLote(*pasta);
    modelo_->listar(PdfsDaPasta(Local));
}

void TfrmAssinLote::Button2Click()
{
    // Files may have vanished since they were listed. They are dropped before counting, so a list
    // whose only file is gone gives both warnings.
    if (modelo_->removerAusentes(Local) > 0)
        dialogos_.aviso(QStringLiteral("Houve arquivos que não foram enontrados e foram removidos da listagem."));
    if (modelo_->quantidade() == 0) {
        dialogos_.aviso(QStringLiteral("Não há arquivos para assinar."));
        return;
    }
    ui->Button2->setEnabled(false);
    // One store for the whole run: its password is asked once.
    try {
        repositorio_ = AbrirRepositorio(banco_, dialogos_);
    } catch (const Erro &e) {
        dialogos_.erro(e.mensagem());
        return;
    }
    proximo_ = 0;
    ocupar(true);
    assinarProximo();
}

// Buttons 1 and 3 change the list, so they are off during a run: proximo_ and the recorded rows
// are positions in it.
void TfrmAssinLote::ocupar(bool ocupada)
{
    emAndamento_ = ocupada;
    progresso_->setRange(0, modelo_->quantidade());
    progresso_->setValue(0);
    progresso_->setVisible(ocupada);
    // "Assinar todos os arquivos" stays off after a run: one run per opening.
    for (QWidget *botao : {ui->Button1, ui->Button3, ui->Button4})
        botao->setEnabled(!ocupada);
}

// Opens one window and returns; there is no loop. With two files it runs three times, for rows 0
// and 1 and then to end the run at 2.
void TfrmAssinLote::assinarProximo()
{
    if (proximo_ >= modelo_->quantidade()) {
        ocupar(false);
        emit loteConcluido();
        return;
    }
    const int linha = proximo_;
    progresso_->setValue(linha + 1);
    // A window closed without signing sets no result, and the previous file's must not be recorded
    // for this one.
    sucesso.clear();
    auto *janela = new TFrmAssinAvulsos(repositorio_, *this, dialogos_, this);
    // Must be set before open(), because the window reads it when it is shown.
    janela->arquivo = Local + modelo_->arquivo(linha);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    connect(janela, &QDialog::finished, this, Protegido([this, linha] {
                modelo_->registrarSucesso(linha, sucesso);
                janela_ = nullptr;
                proximo_ = linha + 1;
                // The next window opens once this one is gone.
                QMetaObject::invokeMethod(this, Protegido(this, &TfrmAssinLote::assinarProximo),
                                          Qt::QueuedConnection);
            }));
    janela_ = janela;
    // Unlike exec(), open() returns at once; the run goes on from the finished signal.
    janela->open();
    emit janelaDeAssinaturaAberta(janela);
}

void TfrmAssinLote::Button3Click()
{
    const QModelIndex atual = ui->DBGrid1->currentIndex();
    if (atual.isValid())
        modelo_->remover(atual.row());
}

void TfrmAssinLote::Button4Click()
{
    reject();
}

// reject() and accept() of QDialog both pass through here, so this one check covers "Sair", Escape
// and the close button.
void TfrmAssinLote::done(int resultado)
{
    // The files still to sign would be signed behind a closed window.
    if (emAndamento_)
        return;
    Local.clear();
    esquecerEscolhas();
    QDialog::done(resultado);
}
