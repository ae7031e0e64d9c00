/*
 * Shows the error log in one pane and the SQL log in a second one that starts hidden. Signals
 * drive the window: a change in the logs refreshes both panes, and a change in the watched folder
 * checks developer mode again. Both logs pass through copiarSeMudou, which leaves a pane alone
 * when its text is already current.
 */
#include "app/gui/Tfrmerros.h"

#include "base/modo_desenvolvedor.h"
#include "base/registro_de_logs.h"
#include "ui_Tfrmerros.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {

// Setting the text again would lose the reader's scroll position and selection, so an unchanged
// pane is skipped. A changed one jumps to its end, where the last lines are.
void copiarSeMudou(QPlainTextEdit *painel, const QStringList &linhas)
{
    const QString texto = linhas.join(u'\n');
    if (painel->toPlainText() == texto)
        return;
    painel->setPlainText(texto);
    painel->verticalScrollBar()->setValue(painel->verticalScrollBar()->maximum());
}

} // namespace

// Only references to the logs and the mode are kept, so both must outlive the window.
Tfrmerros::Tfrmerros(const RegistroDeLogs &logs, const ModoDesenvolvedor &modo, QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::Tfrmerros>()), logs_(logs), modo_(modo)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(1001, 534);
    // Needs the size set just above. With the parent centred at (960, 540), this window's own
    // centre is (500, 266), so its corner goes to (460, 274).
    if (parent)
        move(parent->geometry().center() - rect().center());
    ui->Memo2->hide();
    acompanharLogs();
    // Called once by hand because the watcher reports only later changes; developer mode that is
    // already on would otherwise go unnoticed. It must follow the hiding of Memo2, or the pane
    // would be hidden again.
    acompanharModo();
    connect(ui->Button1, &QPushButton::clicked, this, &QWidget::close);
    connect(&logs_, &RegistroDeLogs::mudou, this, &Tfrmerros::acompanharLogs);
    pastaDoPrograma_.addPath(modo_.pasta());
    connect(&pastaDoPrograma_, &QFileSystemWatcher::directoryChanged, this, &Tfrmerros::acompanharModo);
}

Tfrmerros::~Tfrmerros() = default;

bool Tfrmerros::painelSqlVisivel() const
{
    // Asks whether the pane would show inside this window, so the answer is right even while the
    // window itself is not on screen.
    return ui->Memo2->isVisibleTo(this);
}

void Tfrmerros::mostrarSql(bool mostrar)
{
    ui->Memo2->setVisible(mostrar);
    if (mostrar)
        copiarSeMudou(ui->Memo2, logs_.sql());
}

void Tfrmerros::acompanharLogs()
{
    copiarSeMudou(ui->Memo1, logs_.erros());
    copiarSeMudou(ui->Memo2, logs_.sql());
}

// Only ever opens the pane. When developer mode goes off the pane stays until a key press reaches
// keyPressEvent.
void Tfrmerros::acompanharModo()
{
    if (modo_.ativo())
        mostrarSql(true);
}

void Tfrmerros::keyPressEvent(QKeyEvent *evento)
{
    // Any other key hides the SQL pane, except in developer mode, where it stays.
    mostrarSql((evento->key() == Qt::Key_F12 && evento->modifiers() == Qt::ShiftModifier) || modo_.ativo());
    QWidget::keyPressEvent(evento);
}
