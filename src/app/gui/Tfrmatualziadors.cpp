/*
 * Runs the update dialog: it shows the running and published versions, downloads a package and its
 * signature, and hands both to the installation. One click passes through a server check,
 * comecar(), two downloads in a row by the same downloader, a pause on Timer1_ and the unpacking.
 * The downloader lives on its own thread, so it is reached only by queued calls and answers by
 * signals. Two things tell whether the window may close: ocupada_, and the pair of buttons where
 * stop is enabled while download is disabled. Refusals during setup and installation failures come
 * back through recusar().
 */
#include "app/gui/Tfrmatualziadors.h"

#include "app/core/download_em_partes.h"
#include "app/core/enderecos_da_atualizacao.h"
#include "app/core/estatisticas_do_download.h"
#include "app/core/pacote_de_atualizacao.h"
#include "app/core/versao_publicada.h"
#include "base/acesso_ao_servidor.h"
#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/falhas.h"
#include "base/gravacao.h"
#include "base/registro_de_logs.h"
#include "base/segundo_plano.h"
#include "funcoes/versao.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSslCertificate>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Shown when the check before a download cannot reach the server, or when that check itself fails.
const QString SemInternet = QStringLiteral(
    "Antes de continuar e atualizaro programa verifique sua conexão de internet, pois foi detectado um erro na "
    "conexão. Por favor corrija e tente novamente.");

} // namespace

// Builds the widgets, starts the download thread and prepares both timers without starting them.
// The window flags ask for a title bar without a close button.
Tfrmatualziadors::Tfrmatualziadors(Ambiente &ambiente, bool forcar, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), forcar(forcar),
      ambiente_(ambiente), arquivos_(ambiente.pastaPrograma, ambiente.executavel), download_(new DownloadEmPartes)
{
    setObjectName(QStringLiteral("frmatualziadors"));
    setWindowTitle(QStringLiteral("Atualizador - Vortelan"));
    setMinimumSize(592, 284);
    setModal(true);

    auto *coluna = new QVBoxLayout(this);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("ProgressBar1"));
    // The same 0 to 100 scale that progresso() and concluido() write.
    progresso_->setRange(0, 100);
    progresso_->setValue(0);
    coluna->addWidget(progresso_);
    const auto linhaSoDeLeitura = [this, coluna](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        coluna->addWidget(e);
        return e;
    };
    edtStatistic_ = linhaSoDeLeitura("edtStatistic");
    edtStatistic_->setAccessibleName(QStringLiteral("Andamento do download"));
    Edit1_ = linhaSoDeLeitura("Edit1");
    Edit1_->setAccessibleName(QStringLiteral("Tempo do download"));

    auto *grade = new QGridLayout;
    Label3_ = new QLabel(this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label12_ = new QLabel(this);
    Label12_->setObjectName(QStringLiteral("Label12"));
    grade->addWidget(Label3_, 0, 0);
    grade->addWidget(Label12_, 1, 0);
    auto *rotuloPartes = new QLabel(QStringLiteral("Partes:"), this);
    partes_ = new QSpinBox(this);
    partes_->setObjectName(QStringLiteral("SpinEdit1"));
    partes_->setRange(1, 20);
    partes_->setValue(10);
    partes_->setToolTip(QStringLiteral("Número de partes"));
    // The number changes by its arrows only.
    partes_->findChild<QLineEdit *>()->setReadOnly(true);
    rotuloPartes->setBuddy(partes_);
    grade->addWidget(rotuloPartes, 0, 1, Qt::AlignRight);
    grade->addWidget(partes_, 0, 2);
    coluna->addLayout(grade);

    auto *botoes = new QHBoxLayout;
    btnDownLoad_ = new QPushButton(QStringLiteral("Atualizar o Programa"), this);
    btnDownLoad_->setObjectName(QStringLiteral("btnDownLoad"));
    btnStop_ = new QPushButton(QStringLiteral("Parar o download  "), this);
    btnStop_->setObjectName(QStringLiteral("btnStop"));
    btnStop_->setEnabled(false);
    Button1_ = new QPushButton(QStringLiteral("Sair"), this);
    Button1_->setObjectName(QStringLiteral("Button1"));
    botoes->addWidget(btnDownLoad_);
    botoes->addWidget(btnStop_);
    botoes->addStretch();
    botoes->addWidget(Button1_);
    coluna->addLayout(botoes);

    auto *Label10 = new QLabel(QStringLiteral("Em caso de erro durante a atualização baixe o executável novamente em:"),
                               this);
    Label10->setObjectName(QStringLiteral("Label10"));
    coluna->addWidget(Label10);
    auto *Label27 = new QLabel(this);
    Label27->setObjectName(QStringLiteral("Label27"));
    Label27->setToolTip(QStringLiteral("Clique aqui"));
    // A bad address in the configuration must not keep the window from opening, so the error text
    // takes the place of the link. Both are escaped because the label may read its text as HTML:
    // an "&" in the address has to be written as "&amp;".
    try {
        const QString manual = EnderecosDaAtualizacao::De(ambiente_.configuracao).manual.toString();
        Label27->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(manual.toHtmlEscaped(), manual.toHtmlEscaped()));
    } catch (const Erro &e) {
        Label27->setText(e.mensagem().toHtmlEscaped());
    }
    Label27->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open links by itself; the click is handed to the desktop.
    connect(Label27, &QLabel::linkActivated, this, [](const QString &endereco) { QDesktopServices::openUrl(QUrl(endereco)); });
    coluna->addWidget(Label27);

    auto *barra = new QStatusBar(this);
    barra->setSizeGripEnabled(false);
    // Panel 0 takes the spare width for the status text; panel 1 stays narrow for the percentage.
    for (int i = 0; i < 2; ++i) {
        paineis_[i] = new QLabel(this);
        paineis_[i]->setMinimumWidth(i == 0 ? 500 : 50);
        barra->addWidget(paineis_[i], i == 0 ? 1 : 0);
    }
    coluna->addWidget(barra);

    connect(btnDownLoad_, &QPushButton::clicked, this, Protegido(this, &Tfrmatualziadors::btnDownLoadClick));
    connect(btnStop_, &QPushButton::clicked, this, Protegido(this, &Tfrmatualziadors::btnStopClick));
    connect(Button1_, &QPushButton::clicked, this, Protegido(this, &Tfrmatualziadors::Button1Click));

    // The download works on a thread of its own; its reports come back here.
    download_->moveToThread(&linha_);
    // The downloader was created without a parent, since Qt does not move an object that has one
    // to another thread. Nothing else deletes it, so it goes when its thread finishes.
    connect(&linha_, &QThread::finished, download_, &QObject::deleteLater);
    connect(download_, &DownloadEmPartes::progresso, this, Protegido(this, &Tfrmatualziadors::progresso));
    connect(download_, &DownloadEmPartes::concluido, this, Protegido(this, &Tfrmatualziadors::pacoteBaixado));
    connect(download_, &DownloadEmPartes::falhou, this, Protegido(this, &Tfrmatualziadors::falhou));
    connect(download_, &DownloadEmPartes::parado, this, Protegido(this, &Tfrmatualziadors::parado));
    linha_.start();

    // The pause between the end of the downloads and the unpacking; concluido() starts it.
    Timer1_.setSingleShot(true);
    Timer1_.setInterval(3000);
    connect(&Timer1_, &QTimer::timeout, this, Protegido(this, &Tfrmatualziadors::Timer1Timer));
    Timer2_.setSingleShot(true);
    Timer2_.setInterval(3000);
    // Timer2_ is started in both modes, but its timeout acts as a click only when the update is
    // forced.
    connect(&Timer2_, &QTimer::timeout, this, Protegido([this] {
                if (this->forcar)
                    btnDownLoadClick();
            }));
}

Tfrmatualziadors::~Tfrmatualziadors()
{
    // The thread has to be finished before linha_ is destroyed, because Qt aborts the program when
    // a running QThread is destroyed. wait() therefore blocks the window thread until the
    // downloader's event loop has returned.
    QMetaObject::invokeMethod(download_, &DownloadEmPartes::parar);
    linha_.quit();
    linha_.wait();
}

// Gives an empty text for an index other than 0 or 1. painel() has no such check, so its callers
// must pass one of those two.
QString Tfrmatualziadors::textoDoPainel(int painel) const
{
    return painel >= 0 && painel < 2 ? paineis_[painel]->text() : QString();
}

void Tfrmatualziadors::painel(int n, const QString &texto)
{
    paineis_[n]->setText(texto);
}

// Does its work at the first show only; a later show neither restarts the three seconds nor reads
// the versions again.
void Tfrmatualziadors::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (mostrado_)
        return;
    mostrado_ = true;
    Timer2_.start();
    // An exception must not travel through Qt's event delivery, so it is dealt with here.
    try {
        FormShow();
    } catch (...) {
        TratarFalha(std::current_exception());
    }
}

// Shows the running version at once and asks the server for the published one in the background,
// so the window is usable while the answer is awaited. The published version is only shown and
// logged; the download does not depend on it.
void Tfrmatualziadors::FormShow()
{
    vercomp = Funcoes::VersaoDoPrograma();
    ambiente_.logs->registrarErro(QStringLiteral("Versão atual - ") + vercomp);
    setWindowIcon(QApplication::windowIcon());
    Label3_->setText(QStringLiteral("Versão atual: ") + vercomp);
    Label12_->setText(QStringLiteral("Versão do servidor: "));
    // What an earlier attempt left is never unpacked nor started.
    if (QFileInfo::exists(arquivos_.pasta))
        arquivos_.apagarDownload();
    // The connection data is prepared here and moved into the task, so the worker does not use
    // ambiente_. An unreachable server gives an empty version and not a failure. versoesLidas() is
    // emitted in either case, once the label is up to date.
    EmSegundoPlano(
        this,
        [conexao = ConexaoPublica(ambiente_)] {
            if (!ServidorAcessivel(conexao.configuracao.servidor, conexao.configuracao.porta))
                return QString();
            BancoDeDados banco = conexao.abrir();
            return LerVersaoPublicada(banco, conexao.configuracao);
        },
        [this](const Desfecho<QString> &d) {
            if (d.falha)
                ambiente_.logs->registrarErro(MensagemDaFalha(d.falha));
            versaoatualiza = d.valor.value_or(QString());
            ambiente_.logs->registrarErro(QStringLiteral("Versão servidor - ") + versaoatualiza);
            Label12_->setText(QStringLiteral("Versão do servidor: ") + versaoatualiza);
            emit versoesLidas();
        });
}

// Entry of the update, by the button or by Timer2_. Stopping the timer first keeps an early click
// from being followed by an automatic second one.
void Tfrmatualziadors::btnDownLoadClick()
{
    Timer2_.stop();
    // Timer2_ calls this method directly, where a disabled button would stop nothing, so the state
    // is tested here too.
    if (ocupada_ || !btnDownLoad_->isEnabled())
        return;
    // Held during the server check, so that done() refuses to close until the answer has arrived.
    ocupada_ = true;
    btnDownLoad_->setEnabled(false);
    const Configuracao &c = ambiente_.configuracao;
    EmSegundoPlano(
        this, [servidor = c.servidor, porta = c.porta] { return ServidorAcessivel(servidor, porta); },
        [this](const Desfecho<bool> &d) {
            ocupada_ = false;
            btnDownLoad_->setEnabled(true);
            if (!d.valor.value_or(false)) {
                ambiente_.dialogos->aviso(SemInternet);
                return;
            }
            // ocupada_ is already false here, which lets reject() close the window when the user
            // declines. A forced update does not ask.
            if (!forcar
                && !ambiente_.dialogos->confirmar(
                    QStringLiteral("Para aplicar as alterações, o programa precisa ser finalizado após as "
                                   "atualizações.\rDeseja continuar?"))) {
                reject();
                return;
            }
            comecar();
        });
}

// Checks everything that can refuse the update, then queues the package download. The addresses
// and certificates are read before any button changes, so an exception from them leaves the window
// idle and ready for another try.
void Tfrmatualziadors::comecar()
{
    if (!arquivos_.podeSeAtualizar()) {
        ambiente_.dialogos->aviso(
            QStringLiteral("Esta cópia do Vortelan foi instalada no sistema e não pode substituir a si mesma: a "
                           "atualização deve vir pelo pacote do sistema. Nada foi alterado."));
        return;
    }
    const EnderecosDaAtualizacao enderecos = EnderecosDaAtualizacao::De(ambiente_.configuracao);
    if (ambiente_.configuracao.chaveAtualizacao.isEmpty()) {
        // The same refusal the unpacking would give, before anything is downloaded.
        recusar(QStringLiteral("Este Vortelan não tem a chave pública com que confere as atualizações (chave "
                               "\"atualizacao/chave_publica\" do arquivo de configuração), e por isso não pode se "
                               "atualizar. Peça ao Tabelionato o arquivo de configuração completo."));
        return;
    }
    // An unreadable file gives an empty list, not an error, hence the test. Without a configured
    // path the list stays empty and is passed on like that.
    QList<QSslCertificate> autoridades;
    if (!ambiente_.configuracao.caAtualizacao.isEmpty()) {
        autoridades = QSslCertificate::fromPath(ambiente_.configuracao.caAtualizacao);
        if (autoridades.isEmpty())
            throw Erro(QStringLiteral("O certificado da chave \"atualizacao/ca\" (\"%1\") não pôde ser lido.")
                           .arg(ambiente_.configuracao.caAtualizacao));
    }
    // Leftovers go before each attempt, so that files of two attempts are not mixed.
    CriarPasta(arquivos_.pasta);
    arquivos_.apagarDownload();
    btnDownLoad_->setEnabled(false);
    baixandoAssinatura_ = false;
    // The package is fetched in the number of parts chosen, up to its size limit. The signature
    // request below uses a single part and a limit of 4096.
    const DownloadEmPartes::Pedido pedido{enderecos.pacote, arquivos_.pacote, partes_->value(), autoridades,
                                          TamanhoMaximoDoPacote};
    // The signature comes after the package, from the same server.
    assinatura_ = {enderecos.assinatura, arquivos_.assinatura, 1, autoridades, 4096};
    relogio_.start();
    // Queued to the downloader's thread with its own copy of the request, which therefore outlives
    // this method.
    QMetaObject::invokeMethod(download_, [d = download_, pedido] { d->iniciar(pedido); });
    btnStop_->setEnabled(true);
    painel(0, QStringLiteral("Atualização iniciada."));
    painel(1, QStringLiteral("0%."));
}

// Shows the package's progress; reports for the signature are ignored, so the bar does not fall
// back after the package is complete.
void Tfrmatualziadors::progresso(qint64 recebidos, qint64 total)
{
    if (baixandoAssinatura_)
        return;
    const qint64 decorrido = relogio_.elapsed();
    // Average bytes per second since the start: 3,000,000 bytes in 1,500 ms give 2,000,000. A
    // report within the first millisecond counts as speed 0 instead of dividing by zero.
    const double velocidade = decorrido > 0 ? double(recebidos) * 1000.0 / double(decorrido) : 0.0;
    edtStatistic_->setText(EstatisticasDoDownload::Linha(recebidos, total, velocidade));
    Edit1_->setText(EstatisticasDoDownload::Tempo(decorrido, recebidos, total));
    const int percentual = EstatisticasDoDownload::Percentual(recebidos, total);
    progresso_->setValue(percentual);
    painel(1, QString::number(percentual) + u'%');
}

// Runs at the end of each of the two downloads. The first time it asks for the signature; the
// second time both files are there and concluido() takes over.
void Tfrmatualziadors::pacoteBaixado()
{
    if (baixandoAssinatura_) {
        concluido();
        return;
    }
    // Set before the request is queued, so that whatever comes back from now on is read as the
    // signature's.
    baixandoAssinatura_ = true;
    QMetaObject::invokeMethod(download_, [d = download_, pedido = assinatura_] { d->iniciar(pedido); });
}

void Tfrmatualziadors::concluido()
{
    painel(0, QStringLiteral("Download Concluído. Por favor Aguarde."));
    edtStatistic_->clear();
    progresso_->setValue(100);
    painel(1, QStringLiteral("100%"));
    // From here until the unpacking answers there is no way out: all three buttons are off and
    // ocupada_ makes done() refuse.
    for (QPushButton *b : {btnDownLoad_, btnStop_, Button1_})
        b->setEnabled(false);
    ocupada_ = true;
    Timer1_.start();
}

// A signature answered with 404 or 410 goes on to the installation, whose refusal then reaches the
// user through recusar(). Other failures, of either file, end the attempt and leave the window
// ready for a new one.
void Tfrmatualziadors::falhou(const QStringList &erros, int statusHttp)
{
    // A package without a published signature is refused as unsigned.
    if (baixandoAssinatura_ && (statusHttp == 404 || statusHttp == 410)) {
        QFile::remove(arquivos_.assinatura);
        concluido();
        return;
    }
    btnStop_->setEnabled(false);
    btnDownLoad_->setEnabled(true);
    ambiente_.dialogos->erro(erros.join(u'\n'));
    painel(0, QStringLiteral("Erro. Por favor tente novamente."));
    edtStatistic_->setText(QStringLiteral("Falha no Download. Por favor tente novamente."));
}

// Changes only the texts; the click that asked for the stop has already set the buttons.
void Tfrmatualziadors::parado()
{
    painel(0, QStringLiteral("Atualização paralizada."));
    edtStatistic_->clear();
}

void Tfrmatualziadors::btnStopClick()
{
    btnDownLoad_->setEnabled(true);
    QMetaObject::invokeMethod(download_, &DownloadEmPartes::parar);
    btnStop_->setEnabled(false);
}

// Enabling the download button comes before reject(): with it disabled and stop enabled, done()
// would take the download as running and ignore the call. During the server check ocupada_ still
// keeps the window open.
void Tfrmatualziadors::Button1Click()
{
    btnDownLoad_->setEnabled(true);
    QMetaObject::invokeMethod(download_, &DownloadEmPartes::parar);
    btnStop_->setEnabled(false);
    reject();
}

// accept(), reject() and the Escape key all end here, so this is the one place that decides
// whether the window may close.
void Tfrmatualziadors::done(int resultado)
{
    // Not while the download or the unpacking runs: "Sair" stops the
    // download first, the window's close button waits for it.
    if (ocupada_ || (btnStop_->isEnabled() && !btnDownLoad_->isEnabled()))
        return;
    // Otherwise a forced window left within its first three seconds would start a download after
    // closing.
    Timer2_.stop();
    QDialog::done(resultado);
    if (forcar && resultado != Accepted)
        emit programaEncerrado();
}

// Unpacks in the background, on copies of the file paths and the public key. A failure there is
// shown by recusar() and the window stays open.
void Tfrmatualziadors::Timer1Timer()
{
    EmSegundoPlano(
        this,
        [arquivos = arquivos_, chave = ambiente_.configuracao.chaveAtualizacao] {
            InstalarPacote(arquivos, chave);
            return true;
        },
        [this](const Desfecho<bool> &d) {
            // Must come before accept(), which done() would otherwise ignore.
            ocupada_ = false;
            if (d.falha) {
                recusar(MensagemDaFalha(d.falha));
                return;
            }
            if (!forcar)
                ambiente_.dialogos->informacao(
                    QStringLiteral("Para concluir a instalação o programa será fechado. Favor abrir o programa "
                                   "novamente para que as atualizações entrem em vigor."));
            // Announced before the window closes. accept() then passes Accepted, so a forced
            // update does not also emit programaEncerrado().
            emit atualizacaoPronta();
            accept();
        });
}

// Ends a refused attempt: deletes the download, logs and shows the reason, and gives the buttons
// back. An Erro while deleting is only logged, so that the user still gets the reason.
void Tfrmatualziadors::recusar(const QString &motivo)
{
    // Nothing refused stays where it could be unpacked or started.
    try {
        arquivos_.apagarDownload();
    } catch (const Erro &e) {
        ambiente_.logs->registrarErro(e.mensagem());
    }
    ambiente_.logs->registrarErro(motivo);
    ambiente_.dialogos->erro(motivo);
    painel(0, QStringLiteral("Erro. Por favor tente novamente."));
    edtStatistic_->clear();
    for (QPushButton *b : {btnDownLoad_, Button1_})
        b->setEnabled(true);
    btnStop_->setEnabled(false);
}
