#pragma once

#include "signing/core/lote_de_assinatura.h"
#include "signing/core/repositorio_de_certificados.h"

#include <QDialog>
#include <memory>

class Dialogos;
class QLabel;

namespace Ui {
class TFrmAssinAvulsos;
}

// "Assinador digital": signs one PDF with a certificate of the user's store;
// the signed document replaces the chosen file under the same name. Serving
// a batch, it is given the file and signs it at once with the batch's
// choices once the first file of the batch set them.
class TFrmAssinAvulsos : public QDialog {
    Q_OBJECT

public:
    // On its own: opens the store `banco` for itself.
    TFrmAssinAvulsos(const QString &banco, Dialogos &dialogos, QWidget *parent = nullptr);
    // For a batch: its store and the choices it carries from file to file.
    TFrmAssinAvulsos(const Assinatura::RepositorioDeCertificados &repositorio, Assinatura::EscolhasDoLote &lote,
                     Dialogos &dialogos, QWidget *parent = nullptr);
    ~TFrmAssinAvulsos() override;

    QString arquivo;     // the document; set by a batch before showing
    QString arquivonovo; // its working copy
    bool lotes = false;  // serving a batch run
    bool naoltv = false; // no revocation data in the signature

    // The text of the status line.
    QString situacao() const;

    void FormCreate();
    void FormShow();
    // "Abrir arquivo"
    void btnBrowseSourceClick();
    // "Assinar arquivo", or at once in a batch run.
    void btnOKClick();
    // "Sair"
    void btnCancelClick();
    void ComboBox1Change(int indice);
    void cbReasonChange(const QString &texto);

    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TFrmAssinAvulsos(const Assinatura::RepositorioDeCertificados *repositorio, Assinatura::EscolhasDoLote *lote,
                     Dialogos &dialogos, QWidget *parent);
    void marcarNoLote(QString Assinatura::EscolhasDoLote::*campo, bool marcado);
    void mostrarDocumento();
    void informar(const QString &texto);

    std::unique_ptr<Ui::TFrmAssinAvulsos> ui;
    QLabel *painel_;
    Dialogos &dialogos_;
    std::unique_ptr<Assinatura::RepositorioDeCertificados> proprio_;
    const Assinatura::RepositorioDeCertificados *repositorio_;
    Assinatura::EscolhasDoLote semLote_;
    Assinatura::EscolhasDoLote *lote_;
    bool mostrado_ = false;
};
