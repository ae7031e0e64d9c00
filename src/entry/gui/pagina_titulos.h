#pragma once

#include "entry/core/linha_de_titulo.h"

#include <QWidget>
#include <array>
#include <memory>

namespace Ui {
class PaginaTitulos;
}
class ListaDaLinha;
class QPushButton;

// The titles page: the request type, the protest type, the seven title lines
// (or the judicial-debt block) and the panel that explains the current line.
class PaginaTitulos : public QWidget {
    Q_OBJECT

public:
    // The controls of a title line that are not bound to a field.
    struct ControlesDaLinha {
        ListaDaLinha *especie, *aceite, *endosso, *declaracao;
        QPushButton *limpar;
    };

    explicit PaginaTitulos(QWidget *parent = nullptr);
    ~PaginaTitulos() override;

    // Chooses the request type (0 ordinary, 1 agreement, 2 judicial debt); the
    // choice is reported as if clicked.
    void escolherTipo(int tipo);
    // The captions and blocks of the request type.
    void mostrarTipo(int tipo);

    bool comum() const;
    bool falimentar() const;
    // Set by the program: the change is reported like a click.
    void marcarComum(bool marcado);
    void marcarFalimentar(bool marcado);
    // The captions of the bankrupt's partner fields.
    void mostrarSocio(bool visivel);

    const ControlesDaLinha &controlesDaLinha(int n) const { return linhas_[n - 1]; }
    void mostrarExplicacao(const Explicacao &explicacao);
    void mostrarAvisoDeCustas(bool visivel);
    void focarPrimeiraLinha();

signals:
    void tipoEscolhido(int tipo);
    void comumMudou();
    void falimentarMudou();
    void limparCertidaoClicado();

private:
    std::unique_ptr<Ui::PaginaTitulos> ui;
    std::array<ControlesDaLinha, NumeroDeLinhas> linhas_{};
};
