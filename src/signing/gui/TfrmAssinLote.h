#pragma once

#include "signing/core/lote_de_assinatura.h"
#include "signing/core/repositorio_de_certificados.h"
#include "signing/gui/TFrmAssinAvulsos.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class Dialogos;
class QProgressBar;

namespace Ui {
class TfrmAssinLote;
}

// "Assinador em lote": the PDF files of one folder (or one given file),
// signed one after the other by the single-document window with one
// certificate choice. Its public fields are what that window carries from
// file to file. While a run goes on it shows its progress, takes no other
// command and does not close.
class TfrmAssinLote : public QDialog, public Assinatura::EscolhasDoLote {
    Q_OBJECT

public:
    TfrmAssinLote(const QString &banco, Dialogos &dialogos, QWidget *parent = nullptr);
    ~TfrmAssinLote() override;

    QString arquivo; // a single file to sign, set before showing
    QString Local;   // folder of the files, ending in a separator

    const Assinatura::ArquivosDoLote &arquivos() const { return *modelo_; }
    // The signing window of the file being signed; null between files.
    TFrmAssinAvulsos *janelaDeAssinatura() const { return janela_; }

    void FormShow();
    // "Abrir pasta com os PDF"
    void Button1Click();
    // "Assinar todos os arquivos"
    void Button2Click();
    // "Excluir"
    void Button3Click();
    // "Sair"
    void Button4Click();

    // Ignored while a run goes on.
    void done(int resultado) override;

signals:
    // A signing window was opened for a file of the run.
    void janelaDeAssinaturaAberta(TFrmAssinAvulsos *janela);
    // Every file of the run had its turn.
    void loteConcluido();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void assinarProximo();
    void mostrarQuantidade();
    void ocupar(bool ocupada);

    std::unique_ptr<Ui::TfrmAssinLote> ui;
    QProgressBar *progresso_;
    QString banco_;
    Dialogos &dialogos_;
    Assinatura::ArquivosDoLote *modelo_;
    std::shared_ptr<const Assinatura::RepositorioDeCertificados> repositorio_;
    QPointer<TFrmAssinAvulsos> janela_;
    int proximo_ = 0;
    bool mostrado_ = false;
    bool emAndamento_ = false;
};
