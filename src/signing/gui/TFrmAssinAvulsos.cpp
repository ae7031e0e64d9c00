/*
 * Lets the user pick a certificate and a PDF, signs a working copy of the PDF in a worker and
 * shows the outcome. The document comes either from the file dialog or, in a batch, from the field
 * filled in before showing; in both cases arquivonovo names the copy that is signed and arquivo
 * the one to be replaced. In a batch the handlers write each choice to the shared choices, which
 * the window of the next file reads back when shown. ocupar() brackets the worker's run, and
 * concluirAssinatura() either closes the window or offers another try.
 */
#include "signing/gui/TFrmAssinAvulsos.h"

#include "base/dialogos.h"
#include "base/erro.h"
#include "base/falhas.h"
#include "base/segundo_plano.h"
#include "signing/core/copia_de_trabalho.h"
#include "signing/core/revogacao.h"
#include "ui_TFrmAssinAvulsos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <initializer_list>
#include <utility>

using namespace Assinatura;

namespace {

// Entry 0 of both certificate lists; choosing it means no certificate.
const QString SemCertificadoEscolhido = QStringLiteral("Selecione um certificado");

// The revocation status beside the certificates is a courtesy: a responder
// that is slow to answer leaves the list with the validity dates only.
constexpr int EsperaDaVerificacaoDaLista = 3000;

} // namespace

// Common part of the two public constructors. Without a batch lote_ points to the window's own
// semLote_, so the handlers never meet a null pointer. The lists are not filled here, because the
// store may still have to be opened.
TFrmAssinAvulsos::TFrmAssinAvulsos(std::shared_ptr<const RepositorioDeCertificados> repositorio,
                                   EscolhasDoLote *lote, Dialogos &dialogos, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmAssinAvulsos>()), dialogos_(dialogos),
      repositorio_(std::move(repositorio)), lote_(lote ? lote : &semLote_)
{
    ui->setupUi(this);
    // These two stay hidden but hold state: btnOKClick() takes the certificate's index and the
    // author's name from them.
    ui->cmbWindowsCertificates->hide();
    ui->editAuthorName->hide();
    painel_ = new QLabel(this);
    ui->StatusBar1->addWidget(painel_, 1);
    ocupado_ = new QProgressBar(this);
    ocupado_->setObjectName(QStringLiteral("Ocupado"));
    ocupado_->setAccessibleName(QStringLiteral("Assinando documento"));
    // An equal minimum and maximum make Qt show a moving bar without a percentage, as the
    // signature reports no progress.
    ocupado_->setRange(0, 0);
    ocupado_->setTextVisible(false);
    ocupado_->setMaximumWidth(120);
    ocupado_->hide();
    ui->StatusBar1->addPermanentWidget(ocupado_);
    connect(ui->btnBrowseSource, &QPushButton::clicked, this, Protegido(this, &TFrmAssinAvulsos::btnBrowseSourceClick));
    connect(ui->btnOK, &QPushButton::clicked, this, Protegido(this, &TFrmAssinAvulsos::btnOKClick));
    connect(ui->btnCancel, &QPushButton::clicked, this, &TFrmAssinAvulsos::btnCancelClick);
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TFrmAssinAvulsos::ComboBox1Change);
    connect(ui->cbReason, &QComboBox::currentTextChanged, this, &TFrmAssinAvulsos::cbReasonChange);
    connect(ui->CheckBox1, &QCheckBox::toggled, this,
            [this](bool marcado) { marcarNoLote(&EscolhasDoLote::naoexibir, marcado); });
    connect(ui->CheckBox2, &QCheckBox::toggled, this,
            [this](bool marcado) { marcarNoLote(&EscolhasDoLote::todas, marcado); });
    connect(ui->CheckBox4, &QCheckBox::toggled, this,
            [this](bool marcado) { marcarNoLote(&EscolhasDoLote::segassin, marcado); });
}

// A store that cannot be opened does not stop the window: the error is shown, repositorio_ stays
// null and the lists get only their first entry.
TFrmAssinAvulsos::TFrmAssinAvulsos(const QString &banco, Dialogos &dialogos, QWidget *parent)
    : TFrmAssinAvulsos(nullptr, nullptr, dialogos, parent)
{
    try {
        repositorio_ = AbrirRepositorio(banco, dialogos_);
    } catch (const Erro &e) {
        dialogos_.erro(e.mensagem());
    }
    FormCreate();
}

TFrmAssinAvulsos::TFrmAssinAvulsos(std::shared_ptr<const RepositorioDeCertificados> repositorio,
                                   EscolhasDoLote &lote, Dialogos &dialogos, QWidget *parent)
    : TFrmAssinAvulsos(std::move(repositorio), &lote, dialogos, parent)
{
    FormCreate();
}

TFrmAssinAvulsos::~TFrmAssinAvulsos()
{
    // The revocation check holds its own reference to this flag, so it can still read it after the
    // window's members are gone.
    encerrada_->store(true);
}

QString TFrmAssinAvulsos::situacao() const
{
    return painel_->text();
}

void TFrmAssinAvulsos::informar(const QString &texto)
{
    painel_->setText(texto);
}

void TFrmAssinAvulsos::FormCreate()
{
    // Entry k of both lists is certificate k - 1 of the store.
    const QSignalBlocker bloqueio(ui->ComboBox1);
    // With signals blocked, refilling the list does not run ComboBox1Change() for each index it
    // passes through. The hidden list and the author's name are therefore set by hand below.
    ui->ComboBox1->clear();
    ui->cmbWindowsCertificates->clear();
    ui->ComboBox1->addItem(SemCertificadoEscolhido);
    ui->cmbWindowsCertificates->addItem(SemCertificadoEscolhido);
    if (repositorio_) {
        const QList<CertificadoDoRepositorio> &certificados = repositorio_->certificados();
        for (int i = 0; i < certificados.size(); ++i) {
            const CertificadoDoRepositorio &c = certificados[i];
            ui->ComboBox1->addItem(textoNaLista(i, std::nullopt));
            ui->cmbWindowsCertificates->addItem(QStringLiteral("Subject: %1, Issuer: %2").arg(c.titular, c.emissor));
        }
    }
    ui->ComboBox1->setCurrentIndex(0);
    ui->cmbWindowsCertificates->setCurrentIndex(0);
    ui->editAuthorName->clear();
}

// Gives the name with its status in parentheses, or the name alone when the status cannot be
// worked out. Called first without a revocation, and again for those the check finds revoked.
QString TFrmAssinAvulsos::textoNaLista(int indice, const std::optional<Revogacao> &revogacao) const
{
    const CertificadoDoRepositorio c = repositorio_->certificados().value(indice);
    try {
        return QStringLiteral("%1 (%2)").arg(c.titular,
                                             SituacaoNaLista(c.der, QDateTime::currentDateTimeUtc(), revogacao));
    } catch (const Erro &) {
        return c.titular;
    }
}

// Runs in three steps: the chains are read from the store here, the worker asks about each one,
// and the last function marks the entries. The worker gets copies of the chains and does not touch
// the window or the store.
void TFrmAssinAvulsos::verificarRevogacaoDaLista()
{
    if (!repositorio_ || repositorio_->certificados().isEmpty())
        return;
    QList<QList<QByteArray>> cadeias;
    try {
        for (int i = 0; i < repositorio_->certificados().size(); ++i)
            cadeias.append(repositorio_->cadeia(i));
    } catch (const Erro &) {
        // The list keeps the validity dates; signing will tell the store's failure.
        TratarFalha(std::current_exception());
        return;
    }
    EmSegundoPlano(
        this,
        [cadeias, encerrada = encerrada_] {
            // One entry for each chain, in the same order, so that a position still identifies its
            // certificate. An empty entry means either that no revocation was found or that the
            // check failed.
            QList<std::optional<Revogacao>> revogacoes;
            for (const QList<QByteArray> &cadeia : cadeias) {
                std::optional<Revogacao> revogacao;
                try {
                    const DadosDeRevogacao dados =
                        ColetarRevogacao(cadeia, EsperaDaVerificacaoDaLista, encerrada.get());
                    if (!dados.revogados.isEmpty())
                        revogacao = dados.revogados.first();
                } catch (const Erro &) {
                    // A chain that cannot be checked is told when signing with it.
                }
                revogacoes.append(revogacao);
            }
            return revogacoes;
        },
        [this](const Desfecho<QList<std::optional<Revogacao>>> &desfecho) {
            if (desfecho.falha) {
                TratarFalha(desfecho.falha);
                return;
            }
            // Result i belongs to list entry i + 1, as entry 0 is the prompt: a revocation at
            // position 2 changes the text of entry 3. Entries without a revocation keep their
            // text.
            for (int i = 0; i < desfecho.valor->size(); ++i) {
                if (desfecho.valor->at(i))
                    ui->ComboBox1->setItemText(i + 1, textoNaLista(i, desfecho.valor->at(i)));
            }
        });
}

void TFrmAssinAvulsos::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Qt sends a show event each time the window is shown again. A second FormShow() would make
    // the working copy anew and, in a batch, could queue another signature.
    if (mostrado_)
        return;
    mostrado_ = true;
    FormShow();
}

// Splits the two uses of the window. Without an existing file it only starts the revocation check;
// with one it enters batch mode, prepares the copy and, if a certificate was already chosen, signs
// without waiting for the user.
void TFrmAssinAvulsos::FormShow()
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        verificarRevogacaoDaLista();
        return;
    }
    // From here on the handlers store what the user picks in the batch's choices.
    lotes = true;
    arquivonovo = NomeDaCopiaDeTrabalho(arquivo);
    try {
        CriarCopiaDeTrabalho(arquivo, arquivonovo);
    } catch (const Erro &e) {
        dialogos_.erro(e.mensagem());
    }
    mostrarDocumento();
    // The batch has set the document, so another may not be chosen.
    ui->btnBrowseSource->setEnabled(false);

    bool ok = false;
    // The stored index is text. Empty text, a negative number or one past the list counts as no
    // choice: with two certificates the list has 3 entries, so "2" is accepted and "3" becomes 0.
    int indice = lote_->ascenprotind.toInt(&ok);
    if (!ok || indice < 0 || indice >= ui->ComboBox1->count())
        indice = 0;
    // The first file of a batch waits for the user's choice, which the
    // files after it take over.
    if (indice == 0)
        return;
    // A copy, because setting the list below runs ComboBox1Change(), which overwrites the stored
    // name and index. The name shown must be the one stored before that.
    const EscolhasDoLote escolhas = *lote_;
    ui->ComboBox1->setCurrentIndex(indice);
    ui->cmbWindowsCertificates->setCurrentIndex(indice);
    ui->editAuthorName->setText(escolhas.ascenprot);
    ui->cbReason->setCurrentText(escolhas.motivo);
    ui->btnOK->hide();
    ui->btnOK->setEnabled(false);
    // Queued: a dialog that closes while it is being shown would leave
    // exec() waiting for ever.
    QMetaObject::invokeMethod(this, Protegido(this, &TFrmAssinAvulsos::btnOKClick), Qt::QueuedConnection);
}

void TFrmAssinAvulsos::mostrarDocumento()
{
    ui->editSource->setText(QDir::toNativeSeparators(arquivonovo));
    ui->editDestination->setText(QDir::toNativeSeparators(arquivo));
}

// The fields are set only after the copy was made. Cancelling or a failed copy leaves arquivo
// empty, so the user can choose again.
void TFrmAssinAvulsos::btnBrowseSourceClick()
{
    // Once a document is chosen the window keeps working on its copy.
    if (!arquivo.isEmpty())
        return;
    const std::optional<QString> escolhido =
        dialogos_.escolherArquivo(QStringLiteral("Abrir arquivo"), QString(), QStringLiteral("PDF (*.pdf);;TXT (*.txt)"));
    if (!escolhido)
        return;
    const QString copia = NomeDaCopiaDeTrabalho(*escolhido);
    try {
        CriarCopiaDeTrabalho(*escolhido, copia);
    } catch (const Erro &e) {
        dialogos_.erro(e.mensagem());
        return;
    }
    arquivo = *escolhido;
    arquivonovo = copia;
    mostrarDocumento();
}

void TFrmAssinAvulsos::ComboBox1Change(int indice)
{
    // Keeps the hidden list on the same entry, since the signature takes its index from there.
    ui->cmbWindowsCertificates->setCurrentIndex(indice);
    // List entry 1 is certificate 0. Entry 0, or a window without a store, gives an empty author.
    const QString autor =
        indice > 0 && repositorio_ ? repositorio_->certificados().value(indice - 1).titular : QString();
    ui->editAuthorName->setText(autor);
    if (lotes) {
        lote_->ascenprot = autor;
        lote_->ascenprotind = QString::number(indice);
    }
}

void TFrmAssinAvulsos::cbReasonChange(const QString &texto)
{
    if (lotes)
        lote_->motivo = texto;
}

// The member pointer says which choice to write, so one function serves the three check boxes. An
// unmarked box is stored as an empty string.
void TFrmAssinAvulsos::marcarNoLote(QString EscolhasDoLote::*campo, bool marcado)
{
    if (lotes)
        lote_->*campo = marcado ? Marcado : QString();
}

void TFrmAssinAvulsos::btnCancelClick()
{
    reject();
}

// Escape and the window's close button also end up here, not just "Sair". Leaving without a
// signature deletes the working copy and does not touch the document.
void TFrmAssinAvulsos::reject()
{
    // The worker still reads the working copy and replaces the document.
    if (assinando_)
        return;
    if (!arquivonovo.isEmpty())
        QFile::remove(arquivonovo);
    QDialog::reject();
}

// Called with true before the worker starts and with false as soon as its result arrives. The OK
// button is not in the list: btnOKClick() disables it and concluirAssinatura() decides whether it
// comes back.
void TFrmAssinAvulsos::ocupar(bool ocupada)
{
    assinando_ = ocupada;
    ocupado_->setVisible(ocupada);
    if (ocupada) {
        setCursor(Qt::BusyCursor);
        for (QWidget *controle : std::initializer_list<QWidget *>{
                 ui->btnBrowseSource, ui->ComboBox1, ui->cbReason, ui->CheckBox1, ui->CheckBox2, ui->CheckBox4,
                 ui->btnCancel}) {
            // Only controls that were enabled are remembered. In a batch the browse button is
            // already off and must stay off when the others are enabled again.
            if (controle->isEnabled()) {
                controle->setEnabled(false);
                travados_.append(controle);
            }
        }
    } else {
        unsetCursor();
        for (QWidget *controle : std::as_const(travados_))
            controle->setEnabled(true);
        travados_.clear();
    }
}

// Gathers the options from the controls, asks for the store's password if needed and hands the
// signature to the worker. Returns while that is still running; the result arrives in the second
// function below.
void TFrmAssinAvulsos::btnOKClick()
{
    if (lotes) {
        // A copy, as setChecked() can fire toggled, which writes to the batch's choices while they
        // are being read.
        const EscolhasDoLote escolhas = *lote_;
        ui->CheckBox1->setChecked(escolhas.naoexibir == Marcado);
        ui->CheckBox2->setChecked(escolhas.todas == Marcado);
        ui->CheckBox4->setChecked(escolhas.segassin == Marcado);
        // A reason left at its initial text fires no change signal, so it is stored here for the
        // files that follow.
        lote_->motivo = ui->cbReason->currentText();
    }
    // Prevents a second signature from starting while this one is pending.
    ui->btnOK->setEnabled(false);

    OpcoesDeAssinatura opcoes;
    opcoes.autor = ui->editAuthorName->text();
    opcoes.motivo = ui->cbReason->currentText();
    opcoes.invisivel = ui->CheckBox1->isChecked();
    opcoes.todasAsPaginas = ui->CheckBox2->isChecked();
    opcoes.segundoAssinante = ui->CheckBox4->isChecked();
    opcoes.semRevogacao = naoltv;
    // The prompt at entry 0 gives -1, meaning no certificate, and entry 2 gives certificate 1.
    const int indice = ui->cmbWindowsCertificates->currentIndex() - 1;
    // The worker cannot show a dialog: the store's password is asked here.
    if (repositorio_ && indice >= 0 && !arquivonovo.isEmpty())
        repositorio_->entrar(indice);

    // Taken before the text changes, so that a refused signature can put the earlier status back.
    const QString anterior = situacao();
    informar(QStringLiteral("Assinando documento."));
    ocupar(true);
    EmSegundoPlano(
        this,
        [copia = arquivonovo, destino = arquivo, repositorio = repositorio_, indice, opcoes] {
            return AssinarCopiaDeTrabalho(copia, destino, repositorio.get(), indice, opcoes);
        },
        [this, anterior](const Desfecho<ResultadoDaAssinaturaAvulsa> &desfecho) {
            // Comes first, so that the controls are usable again if the outcome leaves the window
            // open.
            ocupar(false);
            if (desfecho.falha) {
                // A failure the signature does not tell apart (out of memory,
                // say): logged, and told as a failed signature.
                TratarFalha(desfecho.falha);
                QFile::remove(arquivonovo);
                concluirAssinatura({DesfechoDaAssinatura::Falhou, MensagemDaFalha(desfecho.falha), {}}, anterior);
                return;
            }
            concluirAssinatura(*desfecho.valor, anterior);
        });
}

// Outcomes that break keep the window open for another try; those that return close it. In a batch
// sucesso must be set before closing, because the batch reads it when the window's finished signal
// arrives.
void TFrmAssinAvulsos::concluirAssinatura(const ResultadoDaAssinaturaAvulsa &r, const QString &situacaoAnterior)
{
    switch (r.desfecho) {
    case DesfechoDaAssinatura::SemArquivoTemporario:
        informar(situacaoAnterior);
        dialogos_.erro(QStringLiteral("Falha ao criar arquivo temporário para assinar."));
        break;
    case DesfechoDaAssinatura::Encriptado:
        informar(situacaoAnterior);
        dialogos_.erro(QStringLiteral("Não é possível assinar documento encriptado."));
        break;
    case DesfechoDaAssinatura::SemCertificado:
        dialogos_.erro(QStringLiteral("Nenhum certificado selecionado"));
        break;
    case DesfechoDaAssinatura::Assinado:
        if (lotes)
            lote_->sucesso = SucessoDoArquivo;
        else
            dialogos_.informacao(QStringLiteral("Documento Assinado com sucesso."));
        // Warnings follow the success text, separated by spaces; without warnings the text stands
        // alone.
        informar((QStringList{QStringLiteral("Documento assinado com sucesso.")} + r.avisos).join(u' '));
        accept();
        return;
    case DesfechoDaAssinatura::FalhaAoSalvar:
        dialogos_.erro(QStringLiteral("Falha ao salvar arquivo.\n\n") + r.mensagem);
        if (lotes)
            lote_->sucesso = FalhaDoArquivo;
        informar(QStringLiteral("Erro."));
        // Calls the base class directly, because this window's own reject() would delete the
        // working copy.
        QDialog::reject();
        return;
    case DesfechoDaAssinatura::Falhou:
        dialogos_.erro(QStringLiteral("Erro ") + r.mensagem);
        informar(QStringLiteral("Erro."));
        if (lotes)
            lote_->sucesso = FalhaDoArquivo;
        QDialog::reject();
        return;
    }
    // The user can correct what stopped the signature and try again.
    ui->btnOK->show();
    ui->btnOK->setEnabled(true);
}
