/*
 * Implements the Dialogos interface with Qt widgets, so code holding a Dialogos can question the
 * user without knowing any window. One parent window serves all the dialogs and can be changed
 * between calls.
 */
#pragma once

#include "base/dialogos.h"

#include <QLineEdit>
#include <QMessageBox>

class QWidget;

// Message boxes with the program's Portuguese button texts and captions.
class DialogosQt : public Dialogos {
public:
    explicit DialogosQt(QWidget *janelaPrincipal = nullptr);

    void informacao(const QString &texto) override;
    void aviso(const QString &texto) override;
    void erro(const QString &texto) override;
    bool confirmar(const QString &texto) override;
    std::optional<QString> pedirTexto(const QString &titulo, const QString &rotulo, const QString &padrao) override;
    QStringList escolherArquivos(const QString &titulo, const QString &pasta, const QString &filtro) override;
    std::optional<QString> escolherOndeSalvar(const QString &titulo, const QString &sugerido,
                                              const QString &filtro) override;
    std::optional<QString> escolherArquivo(const QString &titulo, const QString &pasta, const QString &filtro) override;
    std::optional<QString> pedirSenha(const QString &titulo, const QString &rotulo) override;
    std::optional<QString> escolherPasta(const QString &titulo, const QString &pasta) override;

    // Start-up creates this object before the main window, because reading the configuration may
    // already have an error to show; the parent is set once the window exists.
    void setJanelaPrincipal(QWidget *janela) { janela_ = janela; }

    // The caption of each standard button, as every dialog of the program shows it.
    static QString TextoDoBotao(QMessageBox::StandardButton botao);

private:
    std::optional<QString> entrada(const QString &titulo, const QString &rotulo, const QString &padrao,
                                   QLineEdit::EchoMode eco);
    int mostrar(QMessageBox::Icon icone, const QString &titulo, const QString &texto,
                QMessageBox::StandardButtons botoes);

    // Not owned. Null opens the dialogs without a parent; otherwise the window must still exist
    // whenever a dialog is opened.
    QWidget *janela_;
};
