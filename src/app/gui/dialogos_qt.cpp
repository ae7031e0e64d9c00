/*
 * Asks and informs the user through Qt dialogs, all opened over the window in janela_. The message
 * methods share mostrar, which puts the program's captions on the buttons, and the two text
 * prompts share entrada. The choosers use QFileDialog's static functions. Each call waits for the
 * user's answer; cancelling a prompt or a chooser gives nullopt, or an empty list where several
 * files can be chosen.
 */
#include "app/gui/dialogos_qt.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>

DialogosQt::DialogosQt(QWidget *janelaPrincipal) : janela_(janelaPrincipal) {}

// The ampersand marks the shortcut letter, as in Alt+S for "&Sim". A button without a case gets an
// empty caption from mostrar, so add its text here before using it.
QString DialogosQt::TextoDoBotao(QMessageBox::StandardButton botao)
{
    switch (botao) {
    case QMessageBox::Yes: return QStringLiteral("&Sim");
    case QMessageBox::No: return QStringLiteral("&Não");
    case QMessageBox::Ok: return QStringLiteral("Ok");
    case QMessageBox::Cancel: return QStringLiteral("Cancelar");
    case QMessageBox::Help: return QStringLiteral("&Ajuda");
    case QMessageBox::Abort: return QStringLiteral("&Abortar");
    case QMessageBox::Retry: return QStringLiteral("&Repetir");
    case QMessageBox::Ignore: return QStringLiteral("&Ignorar");
    case QMessageBox::YesToAll: return QStringLiteral("Sim pata &Todos");
    case QMessageBox::NoToAll: return QStringLiteral("N&ão para Todos");
    default: return QString();
    }
}

int DialogosQt::mostrar(QMessageBox::Icon icone, const QString &titulo, const QString &texto,
                        QMessageBox::StandardButtons botoes)
{
    QMessageBox caixa(icone, titulo, texto, botoes, janela_);
    // Overrides the captions Qt chose, so the buttons read the same whether or not Qt's own
    // translation was loaded.
    for (QAbstractButton *b : caixa.buttons())
        b->setText(TextoDoBotao(caixa.standardButton(b)));
    return caixa.exec();
}

void DialogosQt::informacao(const QString &texto)
{
    mostrar(QMessageBox::Information, QStringLiteral("Informação"), texto, QMessageBox::Ok);
}

void DialogosQt::aviso(const QString &texto)
{
    mostrar(QMessageBox::Warning, QStringLiteral("Aviso"), texto, QMessageBox::Ok);
}

void DialogosQt::erro(const QString &texto)
{
    mostrar(QMessageBox::Critical, QStringLiteral("Erro"), texto, QMessageBox::Ok);
}

// Only Yes gives true. Esc or closing the box counts as No, so leaving the question never confirms
// it.
bool DialogosQt::confirmar(const QString &texto)
{
    return mostrar(QMessageBox::Question, QStringLiteral("Confirme"), texto, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

// Accepting an empty field gives an empty string, which is not the nullopt of a cancelled prompt.
// The text is returned untrimmed.
std::optional<QString> DialogosQt::entrada(const QString &titulo, const QString &rotulo, const QString &padrao,
                                           QLineEdit::EchoMode eco)
{
    QInputDialog entrada(janela_);
    entrada.setWindowTitle(titulo);
    entrada.setLabelText(rotulo);
    entrada.setTextValue(padrao);
    entrada.setTextEchoMode(eco);
    entrada.setOkButtonText(TextoDoBotao(QMessageBox::Ok));
    entrada.setCancelButtonText(TextoDoBotao(QMessageBox::Cancel));
    if (entrada.exec() != QDialog::Accepted)
        return std::nullopt;
    return entrada.textValue();
}

std::optional<QString> DialogosQt::pedirTexto(const QString &titulo, const QString &rotulo, const QString &padrao)
{
    return entrada(titulo, rotulo, padrao, QLineEdit::Normal);
}

std::optional<QString> DialogosQt::pedirSenha(const QString &titulo, const QString &rotulo)
{
    return entrada(titulo, rotulo, QString(), QLineEdit::Password);
}

std::optional<QString> DialogosQt::escolherArquivo(const QString &titulo, const QString &pasta, const QString &filtro)
{
    const QString arquivo = QFileDialog::getOpenFileName(janela_, titulo, pasta, filtro);
    // Qt reports a cancelled chooser as an empty path; turning it into nullopt keeps callers from
    // opening an empty name.
    if (arquivo.isEmpty())
        return std::nullopt;
    return arquivo;
}

QStringList DialogosQt::escolherArquivos(const QString &titulo, const QString &pasta, const QString &filtro)
{
    return QFileDialog::getOpenFileNames(janela_, titulo, pasta, filtro);
}

// Qt's dialog asks by itself before an existing file is accepted, since no option turns that off.
// A file name in `sugerido` is filled in beforehand.
std::optional<QString> DialogosQt::escolherOndeSalvar(const QString &titulo, const QString &sugerido,
                                                     const QString &filtro)
{
    const QString arquivo = QFileDialog::getSaveFileName(janela_, titulo, sugerido, filtro);
    if (arquivo.isEmpty())
        return std::nullopt;
    return arquivo;
}

std::optional<QString> DialogosQt::escolherPasta(const QString &titulo, const QString &pasta)
{
    const QString escolhida = QFileDialog::getExistingDirectory(janela_, titulo, pasta);
    if (escolhida.isEmpty())
        return std::nullopt;
    return escolhida;
}
