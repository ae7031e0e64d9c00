#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class PaginaDevedor;
}

// The debtor page: the debtor, the co-debtor and the guarantor, the last two
// behind their switches.
class PaginaDevedor : public QWidget {
    Q_OBJECT

public:
    explicit PaginaDevedor(QWidget *parent = nullptr);
    ~PaginaDevedor() override;

    bool solidario() const;
    // No co-debtor, without reporting a click: the fields are emptied by the caller.
    void semSolidario();
    void mostrarSolidario(bool visivel);
    void mostrarAvalista(bool visivel);
    void focarDevedor();

signals:
    void solidarioClicado(bool marcado);
    void avalistaClicado(bool marcado);

private:
    std::unique_ptr<Ui::PaginaDevedor> ui;
};
