#pragma once

#include "cartas/core/carta.h"
#include "sessao/sessao.h"

#include <QDialog>

struct Ambiente;
struct Contato;
class AgendaDeDevedores;
class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class TfrmAssinLote;

// What the letter windows share: the creditor's group, defaulted from the
// account and filled from the address book; the fields' rules; and the road
// of a composed letter: preview, PDF in its day's folder, batch signing when
// asked, the folder opened afterwards.
class JanelaDeCarta : public QDialog {
    Q_OBJECT

public:
    QLineEdit *campo(const char *nome) const;
    // The PDF of the last letter made.
    const QString &ultimaCarta() const { return ultimaCarta_; }

    // Leaving the creditor's document: punctuated, coloured, looked up.
    void NormalizarCredor();

signals:
    // The letter was laid out and goes to the preview.
    void cartaMontada();
    // The batch signing window opened for the new letter.
    void assinaturaAberta(TfrmAssinLote *janela);

protected:
    JanelaDeCarta(Ambiente &ambiente, const Sessao &sessao, AgendaDeDevedores *agenda, QWidget *parent);

    // A titled group of labelled fields, added below the others.
    QFormLayout *grupo(const QString &titulo);
    // A field typed in capitals, named `nome`, on its own labelled row.
    QLineEdit *campoEmMaiusculas(QFormLayout *grupo, const char *nome, const QString &rotulo);
    QBoxLayout *corpo() const { return corpo_; }
    // The window's foot: "Assinar digitalmente a Anuência" (named
    // `nomeAssinar`), then the button that makes the letter and "Sair",
    // which closes the window. Answers the box and the button.
    std::pair<QCheckBox *, QPushButton *> rodape(const char *nomeAssinar, const char *nomeGerar, const QString &gerar,
                                                 const char *nomeSair);

    Cartas::Credor credor() const;
    // Punctuates the document, colours the field by its check digits and
    // answers the address-book row of exactly that document, if any.
    std::optional<Contato> normalizarDocumento(QLineEdit *campo);

    // Preview, then the PDF "<tipo>ddMMyyyyhhmmsszzz_<numero>.PDF" in the
    // day's folder of its kind, then, when `assinar`, batch signing of it.
    void entregar(const QList<Cartas::Paragrafo> &carta, const QString &titulo, const QString &tipo,
                  const QString &numero, bool assinar, const QDateTime &agora);

    Ambiente &ambiente_;
    const Sessao sessao_;

private:
    AgendaDeDevedores *agenda_;
    QBoxLayout *corpo_;
    QString ultimaCarta_;
};
