#pragma once

#include "cartas/gui/janela_de_carta.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;

// "Autorização para Medidas de Incentivo a Quitação": the creditor, how the
// debt is charged and paid, the bank account for payments at the office, and
// the authorization letter: preview, PDF in the day's folder, and signing
// when asked.
class TFrmAutoMedInc : public JanelaDeCarta {
    Q_OBJECT

public:
    TFrmAutoMedInc(Ambiente &ambiente, const Sessao &sessao, AgendaDeDevedores *agenda, QWidget *parent = nullptr);

    // "Gerar autorização"
    void Button2Click();

    // The chosen item of "Como cobrar o valor da dívida" and of "Forma de pagamento".
    int comoCobrar() const;
    int formaDePagamento() const;
    void escolher(int comoCobrar, int formaDePagamento);

private:
    void RadioGroup2Click();

    QButtonGroup *comoCobrar_;
    QButtonGroup *formaDePagamento_;
    QGroupBox *banco_;
    QCheckBox *assinar_;
};
