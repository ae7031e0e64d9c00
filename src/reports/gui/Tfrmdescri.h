#pragma once

#include "reports/core/descricoes_de_juros.h"

#include <QDialog>
#include <memory>

class Dialogos;

namespace Ui {
class Tfrmdescri;
}

// "Descrição de juros e acrescimos - Linha n": the interest description of a
// title line whose protest value differs from its original value. It can only
// be left by saving a text.
class Tfrmdescri : public QDialog {
    Q_OBJECT

public:
    Tfrmdescri(int nrtit, qint64 valorOriginal, qint64 valorAProtestar, DescricoesDeJuros &descricoes,
               Dialogos &dialogos, QWidget *parent = nullptr);
    ~Tfrmdescri() override;

    bool fechar = false;

    void CarregarAnterior();
    void SalvarESair();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    std::unique_ptr<Ui::Tfrmdescri> ui;
    int nrtit_;
    DescricoesDeJuros &descricoes_;
    Dialogos &dialogos_;
};
