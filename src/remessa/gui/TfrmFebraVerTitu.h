#pragma once

#include "remessa/core/registro.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class Dialogos;

namespace Ui {
class TfrmFebraVerTitu;
}

// "Visualizador de título em arquivo": one transaction record waiting for the
// day's file, read-only, with its numeric fields decoded. Warnings about the
// debtor document are given when the window is first shown.
class TfrmFebraVerTitu : public QDialog {
    Q_OBJECT

public:
    TfrmFebraVerTitu(const Remessa::Registro &registro, Dialogos &dialogos, QWidget *parent = nullptr);
    ~TfrmFebraVerTitu() override;

    // The warnings given when the window was shown, in their order.
    const QStringList &mensagens() const { return mensagens_; }

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    std::unique_ptr<Ui::TfrmFebraVerTitu> ui;
    Remessa::Registro registro_;
    Dialogos &dialogos_;
    QStringList mensagens_;
    bool mostrado_ = false;
};
