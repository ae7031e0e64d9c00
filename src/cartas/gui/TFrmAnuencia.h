#pragma once

#include "cartas/gui/janela_de_carta.h"

class ListaDaLinha;
class QCheckBox;

// "Gerar Carta de Anuência": collects the creditor, debtor and title, and
// makes the consent letter: preview, PDF in the day's folder, and signing
// when asked.
class TFrmAnuencia : public JanelaDeCarta {
    Q_OBJECT

public:
    TFrmAnuencia(Ambiente &ambiente, const Sessao &sessao, AgendaDeDevedores *agenda, QWidget *parent = nullptr);

    // "Gerar anuência"
    void Button1Click();

    // Leaving the fields.
    void NormalizarDevedor();
    void NormalizarValor();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ListaDaLinha *especie_;
    QCheckBox *assinar_;
};
