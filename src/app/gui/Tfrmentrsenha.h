#pragma once

#include "sessao/contas.h"
#include "sessao/login.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

struct Ambiente;
class PreferenciasDoUsuario;

namespace Ui {
class Tfrmentrsenha;
}

// The login window. Its background artwork draws a credentials dialog whose
// error line stays covered by the white Shape1 until a login fails.
class Tfrmentrsenha : public QDialog {
    Q_OBJECT

public:
    enum Desfecho { Entrou = QDialog::Accepted, Encerrar = QDialog::Rejected };
    // Runs on a worker thread: it logs in on a connection of its own.
    using Entrar = std::function<TentativaDeLogin(const QString &usuario, const QString &senha)>;

    // A successful login: the account and the login the session connects with.
    struct Aceito {
        Conta conta;
        QString usuario;
        QString senha;
    };

    Tfrmentrsenha(Ambiente &ambiente, Entrar entrar, QWidget *parent = nullptr);
    ~Tfrmentrsenha() override;

    const std::optional<Aceito> &aceito() const { return aceito_; }

    // The window shows before the server has answered the start-up checks:
    // "Entrar" waits until they are done.
    void definirPronto(bool pronto);
    bool pronto() const { return pronto_; }

signals:
    // The window has been painted for the first time: the user sees it.
    void pintada();

public:

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void encerrar();
    void ocupar(bool ocupada);
    void concluirTentativa(const TentativaDeLogin &tentativa, const QString &usuario, const QString &senha);

    std::unique_ptr<Ui::Tfrmentrsenha> ui;
    Ambiente &ambiente_;
    Entrar entrar_;
    std::optional<Aceito> aceito_;
    bool terminando_ = false;
    bool pronto_ = true;
    bool pintada_ = false;
};
