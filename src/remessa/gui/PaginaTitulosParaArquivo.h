#pragma once

#include "sessao/sessao.h"
#include "remessa/core/conversao.h"

#include <QWidget>
#include <memory>

class Dialogos;
class QTableView;

namespace Ui {
class PaginaTitulosParaArquivo;
}

namespace Remessa {
class ModeloDosTitulos;
}

// "TÍTULOS PARA O ARQUIVO": the transaction records collected for the day's
// file, one row per debtor of each title. The page searches, deletes, lists
// and opens titles, and saves and loads the table; it never edits a row.
class PaginaTitulosParaArquivo : public QWidget {
    Q_OBJECT

public:
    PaginaTitulosParaArquivo(Remessa::TabelasRemessa &tabelas, const Sessao &sessao, const QString &pastaPrograma,
                             Dialogos &dialogos, QWidget *parent = nullptr);
    ~PaginaTitulosParaArquivo() override;

    // The row the buttons act on; -1 while the table is empty.
    int linhaAtual() const;
    bool haTitulos() const { return haTitulos_; }
    // The header, trailer and all-fields grids, for the developer's view.
    void mostrarGradesDeDesenvolvedor(bool mostrar);

    // "Pesquisar"
    void Button13Click();
    // "Excluir lançamento"
    void Button16Click();
    // "Relatório dos listados"
    void Button14Click();
    // The title viewer for the current row.
    void DBGrid2DblClick();
    // Ctrl+F11: replaces the rows by those of a titles save file.
    void CarregarTitulos();
    // Shift+F11: saves every row in the day folder's Arqint.
    void SalvarTitulos();

signals:
    // The titles table went from empty to holding titles, or back.
    void haTitulosMudou(bool haTitulos);

private:
    void irParaLinha(int linha);
    void acompanharTabela();
    void seguirQuantidade();

    std::unique_ptr<Ui::PaginaTitulosParaArquivo> ui;
    Remessa::TabelasRemessa &tabelas_;
    const Sessao &sessao_;
    QString pastaPrograma_;
    Dialogos &dialogos_;
    Remessa::ModeloDosTitulos *listagem_;
    Remessa::ModeloDosTitulos *todosOsCampos_;
    bool haTitulos_ = false;
};
