/*
 * Shows the login window, tries the user's name and password in the background and closes with
 * Entrou or Encerrar. The labels are painted by hand, and the error line is painted from the start
 * beneath Shape1, which is hidden after a refusal. Button1 works only after definirPronto(true);
 * each click goes through ocupar() and the worker to concluirTentativa(). Both exits set
 * terminando_ before done(), since closeEvent() refuses to close without it.
 */
#include "app/gui/Tfrmentrsenha.h"

#include "base/acesso_ao_servidor.h"
#include "base/ambiente.h"
#include "base/dialogos.h"
#include "sessao/login.h"
#include "app/core/preferencias.h"
#include "ui_Tfrmentrsenha.h"
#include "base/falhas.h"
#include "base/segundo_plano.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

// Takes the login itself as a callable, which Button1Click() copies into a worker; it must be able
// to run outside the window thread.
Tfrmentrsenha::Tfrmentrsenha(Ambiente &ambiente, Entrar entrar, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tfrmentrsenha>()), ambiente_(ambiente), entrar_(std::move(entrar))
{
    ui->setupUi(this);
    // Fixed size, centred, and no window buttons: only "Entrar" and "Sair" leave it.
    setFixedSize(415, 284);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // White like the painted background, so that the patch over the error line does not show.
    QPalette branco = ui->Shape1->palette();
    branco.setColor(QPalette::Window, Qt::white);
    ui->Shape1->setPalette(branco);
    ui->Edit1->installEventFilter(this);
    ui->Edit2->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, Protegido(this, &Tfrmentrsenha::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, Protegido(this, &Tfrmentrsenha::Button2Click));
}

Tfrmentrsenha::~Tfrmentrsenha() = default;

// Puts the cursor in the password field when a name is present. Focusing Edit1 would clear the
// remembered name through eventFilter().
void Tfrmentrsenha::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    const QString lembrado = PreferenciasDoUsuario().usuarioLembrado();
    if (!lembrado.isEmpty()) {
        ui->Edit1->setText(lembrado);
        ui->CheckBox1->setChecked(true);
    }
    if (ui->Edit1->text().isEmpty())
        ui->Edit1->setFocus();
    else
        ui->Edit2->setFocus();
}

// Draws at fixed coordinates, which match the fixed window size set in the constructor.
void Tfrmentrsenha::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QLinearGradient faixa(0, 0, width(), 0);
    faixa.setColorAt(0, QColor(0x1f, 0x3a, 0x68));
    faixa.setColorAt(1, QColor(0x3c, 0x6e, 0xb4));
    p.fillRect(QRect(0, 0, width(), 64), faixa);

    QFont titulo = font();
    // The title is 1.4 times the window font: 10 points become 14.
    titulo.setPointSizeF(titulo.pointSizeF() * 1.4);
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(Qt::white);
    p.drawText(QRect(20, 0, width() - 40, 64), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Conectar ao Vortelan"));

    p.setFont(font());
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(20, 86, 125, 26), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Nome de usuário:"));
    p.drawText(QRect(20, 124, 125, 26), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Senha:"));
    p.drawText(QRect(175, 160, 220, 20), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Lembrar meu nome de usuário"));
    // Drawn at every paint; it becomes visible once concluirTentativa() hides Shape1.
    p.setPen(QColor(0xc0, 0x00, 0x00));
    p.drawText(QRect(20, 192, 375, 24), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Nome de usuário ou senha incorretos"));
    p.setPen(QColor(0xd0, 0xd0, 0xd0));
    p.drawLine(0, 224, width(), 224);
    if (!pintada_) {
        pintada_ = true;
        // Told once the whole pass, the controls included, is done.
        QTimer::singleShot(0, this, [this] { emit pintada(); });
    }
}

// The name is cleared whenever its field gains focus, the password only on a mouse press, so
// reaching it with Tab keeps what was typed. The events still go on to the fields.
bool Tfrmentrsenha::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ui->Edit1 && evento->type() == QEvent::FocusIn)
        ui->Edit1->clear();
    if (objeto == ui->Edit2 && evento->type() == QEvent::MouseButtonPress)
        ui->Edit2->clear();
    return QDialog::eventFilter(objeto, evento);
}

void Tfrmentrsenha::closeEvent(QCloseEvent *evento)
{
    if (!terminando_)
        evento->ignore();
}

void Tfrmentrsenha::keyPressEvent(QKeyEvent *evento)
{
    // Escape would reject the dialog; only "Sair" leaves without logging in.
    if (evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}

void Tfrmentrsenha::encerrar()
{
    terminando_ = true;
    done(Encerrar);
}

// pronto_ is kept besides the button's state, so that ocupar(false) does not enable the button too
// early.
void Tfrmentrsenha::definirPronto(bool pronto)
{
    pronto_ = pronto;
    ui->Button1->setEnabled(pronto);
    ui->Button1->setToolTip(pronto ? QString() : QStringLiteral("Conectando ao servidor do Tabelionato..."));
}

// Calls must come in pairs: Qt stacks override cursors, and each true needs one false to bring the
// normal cursor back.
void Tfrmentrsenha::ocupar(bool ocupada)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->Edit1, ui->Edit2, ui->CheckBox1, ui->Button2})
        w->setEnabled(!ocupada);
    ui->Button1->setEnabled(!ocupada && pronto_);
    if (ocupada)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Tfrmentrsenha::Button1Click()
{
    if (!pronto_)
        return;
    // Read once and carried along, so that the values remembered on success are the ones that were
    // tried.
    const QString usuario = ui->Edit1->text();
    const QString senha = ui->Edit2->text();
    // The server check and the login take up to seconds: off the window thread.
    ocupar(true);
    // The worker has three outcomes: a failure, which reports the error; no value, when the server
    // cannot be reached, which ends the login; and an attempt, which concluirTentativa() judges.
    EmSegundoPlano(
        this,
        [c = ambiente_.configuracao, entrar = entrar_, usuario, senha]() -> std::optional<TentativaDeLogin> {
            if (!ServidorAcessivel(c.servidor, c.porta))
                return std::nullopt;
            return entrar(usuario, senha);
        },
        [this, usuario, senha](const ::Desfecho<std::optional<TentativaDeLogin>> &d) {
            ocupar(false);
            if (d.falha) {
                // Logged, and a lost connection ends the program; anything else leaves the login open.
                TratarFalha(d.falha);
                ambiente_.dialogos->erro(
                    QStringLiteral("Não foi possível verificar o usuário no servidor do Tabelionato:\n%1\n"
                                   "Tente novamente; se o problema continuar, informe o Tabelionato.")
                        .arg(MensagemDaFalha(d.falha)));
                return;
            }
            // The outer optional is the worker's result, present when nothing failed; the inner
            // one is empty when the server was out of reach.
            if (!*d.valor) {
                ambiente_.dialogos->aviso(MensagemSemConexao());
                encerrar();
                return;
            }
            concluirTentativa(**d.valor, usuario, senha);
        });
}

// Accepts only a result that also brings an account. Anything else clears the password, keeps the
// name and uncovers the error line.
void Tfrmentrsenha::concluirTentativa(const TentativaDeLogin &tentativa, const QString &usuario,
                                      const QString &senha)
{
    if (tentativa.resultado == ResultadoLogin::Aceito && tentativa.conta) {
        // Filled before done(), so that it is ready when the dialog ends.
        aceito_ = Aceito{*tentativa.conta, usuario, senha};
        // With the box unticked an empty name is stored, which showEvent() reads as nothing
        // remembered.
        PreferenciasDoUsuario().lembrarUsuario(ui->CheckBox1->isChecked() ? usuario : QString());
        terminando_ = true;
        done(Entrou);
        return;
    }
    if (tentativa.resultado == ResultadoLogin::ContaDesativada)
        ambiente_.dialogos->aviso(MensagemContaDesativada());
    ui->Edit2->clear();
    ui->Shape1->hide();
}

void Tfrmentrsenha::Button2Click()
{
    encerrar();
}
