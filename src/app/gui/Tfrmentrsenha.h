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
    // Runs on a worker thread: it opens its own connection.
    using BuscaDeContas = std::function<QList<Conta>(const QString &usuario)>;

    Tfrmentrsenha(Ambiente &ambiente, BuscaDeContas buscar, QWidget *parent = nullptr);
    ~Tfrmentrsenha() override;

    // The account of a successful login.
    const std::optional<Conta> &conta() const { return conta_; }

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
    void concluirTentativa(const TentativaDeLogin &tentativa, const QString &usuario);

    std::unique_ptr<Ui::Tfrmentrsenha> ui;
    Ambiente &ambiente_;
    BuscaDeContas buscar_;
    std::optional<Conta> conta_;
    bool terminando_ = false;
};
