#pragma once

#include "app/core/arquivos_da_atualizacao.h"
#include "app/core/download_em_partes.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

struct Ambiente;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

// "Atualizador - Vortelan": downloads the published version in parallel
// parts, checks its signature, unpacks it and ends the program, which swaps
// the executables as it closes. Forced (opened by the start-up check) it
// starts by itself after three seconds and every way out ends the program.
class Tfrmatualziadors : public QDialog {
    Q_OBJECT

public:
    Tfrmatualziadors(Ambiente &ambiente, bool forcar, QWidget *parent = nullptr);
    ~Tfrmatualziadors() override;

    const bool forcar;
    QString vercomp;
    QString versaoatualiza;

    // "Atualizar o Programa", "Parar o download  ", "Sair"
    void btnDownLoadClick();
    void btnStopClick();
    void Button1Click();

    QString textoDoPainel(int painel) const;
    // Refused while a download or the unpacking runs.
    void done(int resultado) override;

signals:
    // The new version is unpacked: the program ends and swaps the executables.
    void atualizacaoPronta();
    // Leaving the forced updater without a new version ends the program.
    void programaEncerrado();
    // The versions were read when the window opened.
    void versoesLidas();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void FormShow();
    void comecar();
    void progresso(qint64 recebidos, qint64 total);
    void pacoteBaixado();
    void concluido();
    void falhou(const QStringList &erros, int statusHttp);
    void parado();
    void Timer1Timer();
    void recusar(const QString &motivo);
    void painel(int n, const QString &texto);

    Ambiente &ambiente_;
    ArquivosDaAtualizacao arquivos_;
    QProgressBar *progresso_;
    QLineEdit *edtStatistic_;
    QLineEdit *Edit1_;
    QLabel *Label3_;
    QLabel *Label12_;
    QSpinBox *partes_;
    QPushButton *btnDownLoad_;
    QPushButton *btnStop_;
    QPushButton *Button1_;
    QLabel *paineis_[2];
    QTimer Timer1_;
    QTimer Timer2_;
    QThread linha_;
    DownloadEmPartes *download_;
    DownloadEmPartes::Pedido assinatura_;
    QElapsedTimer relogio_;
    bool baixandoAssinatura_ = false;
    bool ocupada_ = false;
    bool mostrado_ = false;
};
