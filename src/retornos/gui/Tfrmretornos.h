#pragma once

#include "base/banco_de_dados.h"
#include "reports/core/pagina.h"
#include "retornos/core/filtro_de_retornos.h"

#include <QDialog>
#include <atomic>
#include <memory>

struct Ambiente;
class ModeloDosRetornos;
class ResumoDosRetornos;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// "Retorno de títulos": the logged-in presenter's return rows, read through
// a connection of the window's own, with search, local filter and export.
class Tfrmretornos : public QDialog {
    Q_OBJECT

public:
    // `servidor`: the session's connection to the accounts database;
    // `praca` and `apres`: the session's praça without accents and code.
    Tfrmretornos(Ambiente &ambiente, ConexaoAoServidor servidor, QString praca, QString apres,
                 QWidget *parent = nullptr);
    ~Tfrmretornos() override;

    ModeloDosRetornos &modelo() const { return *modelo_; }
    ResumoDosRetornos &resumo() const { return *resumo_; }
    QTableView *grade() const { return grade_; }
    bool carregando() const { return carregando_; }
    // The file of the last complete export.
    const QString &ultimoExportado() const { return ultimoExportado_; }

    // The page count of the report last prepared.
    int paginas = 0;

    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void DBGrid1DblClick();

signals:
    // Every row has been read (or the reading stopped on a failure).
    void carregado();
    // A report was laid out and goes to the preview.
    void relatorioPronto(const Relatorio::Documento &documento);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void carregar();
    void mostrarProgresso();
    Retornos::Criterio criterio() const;

    Ambiente &ambiente_;
    ConexaoAoServidor servidor_;
    QString praca_;
    QString apres_;
    ModeloDosRetornos *modelo_;
    ResumoDosRetornos *resumo_;
    QComboBox *criterios_;
    QTableView *grade_;
    QLabel *situacao_;
    QList<QPushButton *> botoesDoConjunto_;
    std::shared_ptr<std::atomic<bool>> encerrada_ = std::make_shared<std::atomic<bool>>(false);
    bool carregando_ = false;
    bool iniciada_ = false;
    QString ultimoExportado_;
};
