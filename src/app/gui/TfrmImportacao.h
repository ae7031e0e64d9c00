#pragma once

#include "app/core/importacao.h"
#include "remessa/core/conversao.h"

#include <QDialog>

struct Ambiente;
struct Sessao;
class AgendaDeDevedores;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

// "Importar planilha": the requests of a spreadsheet previewed row by row
// with their problems, then the valid ones added to the file on the add
// button's road, one request at a time, with a progress bar and "Cancelar".
class TfrmImportacao : public QDialog {
    Q_OBJECT

public:
    TfrmImportacao(Ambiente &ambiente, Sessao &sessao, Remessa::TabelasRemessa &tabelas, AgendaDeDevedores *agenda,
                   const Requerimento &base, int tipoDoRequerimento, QWidget *parent = nullptr);

    const Importacao::Resultado &resultado() const { return resultado_; }
    const QStandardItemModel &previa() const { return *previa_; }
    QString contagem() const;
    bool importando() const { return proximo_ >= 0; }

    // "Abrir planilha...", "Salvar modelo", "Adicionar os válidos", "Cancelar"
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    void done(int resultado) override;

signals:
    void planilhaLida();
    // The import ended (done, stopped or failed): requests and titles that entered.
    void importacaoTerminada(int requerimentos, int titulos);
    // The adding of the valid requests began; importacaoTerminada follows.
    void importacaoIniciada();

private:
    void mostrar();
    void adicionarProximo();
    void terminar(const QString &motivo);

    Ambiente &ambiente_;
    Sessao &sessao_;
    Remessa::TabelasRemessa &tabelas_;
    AgendaDeDevedores *agenda_;
    Requerimento base_;
    int tipoDoRequerimento_;
    Importacao::Resultado resultado_;
    QStandardItemModel *previa_;
    QTableView *grade_;
    QLabel *contagem_;
    QCheckBox *soPdf_;
    QProgressBar *progresso_;
    QPushButton *abrir_, *modelo_, *adicionar_, *cancelar_;
    qsizetype proximo_ = -1; // the request being added; -1 when none
    bool cancelado_ = false;
    int entraram_ = 0, titulosQueEntraram_ = 0;
    QStringList deFora_;
};
