#pragma once

#include "signing/core/assinatura_avulsa.h"
#include "signing/core/lote_de_assinatura.h"
#include "signing/core/repositorio_de_certificados.h"
#include "signing/core/situacao_do_certificado.h"

#include <QDialog>
#include <QList>
#include <atomic>
#include <memory>
#include <optional>

class Dialogos;
class QLabel;
class QProgressBar;

namespace Ui {
class TFrmAssinAvulsos;
}

// "Assinador digital": signs one PDF with a certificate of the user's store;
// the signed document replaces the chosen file under the same name. Serving
// a batch, it is given the file and signs it at once with the batch's
// choices once the first file of the batch set them. The signature is made
// in a worker; meanwhile the window shows it is busy and takes no input.
class TFrmAssinAvulsos : public QDialog {
    Q_OBJECT

public:
    // On its own: opens the store `banco` for itself.
    TFrmAssinAvulsos(const QString &banco, Dialogos &dialogos, QWidget *parent = nullptr);
    // For a batch: its store and the choices it carries from file to file.
    TFrmAssinAvulsos(std::shared_ptr<const Assinatura::RepositorioDeCertificados> repositorio,
                     Assinatura::EscolhasDoLote &lote, Dialogos &dialogos, QWidget *parent = nullptr);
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
    // "Assinar arquivo", or at once in a batch run: starts the signature.
    void btnOKClick();
    // "Sair"
    void btnCancelClick();
    void ComboBox1Change(int indice);
    void cbReasonChange(const QString &texto);

    // Ignored while a signature is being made.
    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    TFrmAssinAvulsos(std::shared_ptr<const Assinatura::RepositorioDeCertificados> repositorio,
                     Assinatura::EscolhasDoLote *lote, Dialogos &dialogos, QWidget *parent);
    void marcarNoLote(QString Assinatura::EscolhasDoLote::*campo, bool marcado);
    void mostrarDocumento();
    // "NAME (válido até ...)", or the revocation the responders told.
    QString textoNaLista(int indice, const std::optional<Assinatura::Revogacao> &revogacao) const;
    // Asks the responders, in a worker, whether the listed certificates are
    // revoked, and marks those that are.
    void verificarRevogacaoDaLista();
    void informar(const QString &texto);
    void ocupar(bool ocupada);
    void concluirAssinatura(const Assinatura::ResultadoDaAssinaturaAvulsa &r, const QString &situacaoAnterior);

    std::unique_ptr<Ui::TFrmAssinAvulsos> ui;
    QLabel *painel_;
    QProgressBar *ocupado_;
    Dialogos &dialogos_;
    // Shared with the worker, which may outlive the window.
    std::shared_ptr<const Assinatura::RepositorioDeCertificados> repositorio_;
    Assinatura::EscolhasDoLote semLote_;
    Assinatura::EscolhasDoLote *lote_;
    bool mostrado_ = false;
    bool assinando_ = false;
    QList<QWidget *> travados_; // the controls the signature disabled
    // Tells the list's revocation check, which may outlive the window, to stop.
    std::shared_ptr<std::atomic<bool>> encerrada_ = std::make_shared<std::atomic<bool>>(false);
};
