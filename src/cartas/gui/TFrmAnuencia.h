#pragma once

#include "sessao/sessao.h"

#include <QDialog>
#include <QPointer>

struct Ambiente;
class AgendaDeDevedores;
class QCheckBox;
class QComboBox;
class QLineEdit;
class TfrmAssinLote;

// "Gerar Carta de Anuência": collects the creditor, debtor and title, and
// makes the consent letter: preview, PDF in the day's folder, and signing
// when asked.
class TFrmAnuencia : public QDialog {
    Q_OBJECT

public:
    TFrmAnuencia(Ambiente &ambiente, const Sessao &sessao, AgendaDeDevedores *agenda, QWidget *parent = nullptr);

    QLineEdit *campo(const char *nome) const;
    // The PDF of the last letter made.
    const QString &ultimaCarta() const { return ultimaCarta_; }

    void Button1Click();

    // Leaving the fields.
    void NormalizarCredor();
    void NormalizarDevedor();
    void NormalizarValor();

signals:
    // The letter was laid out and goes to the preview.
    void cartaMontada();
    // The batch signing window opened for the new letter.
    void assinaturaAberta(TfrmAssinLote *janela);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Punctuates the document, colours the field by its check digits and
    // answers the address-book row of exactly that document, if any.
    std::optional<struct Contato> normalizarDocumento(QLineEdit *campo);

    Ambiente &ambiente_;
    Sessao sessao_;
    AgendaDeDevedores *agenda_;
    QComboBox *especie_;
    QCheckBox *assinar_;
    QString ultimaCarta_;
};
