#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class PaginaApresentante;
}

// The presenter page: the presenter, the representative and the bank, laid
// out in its Designer file. Its fields are bound by their "campo" property.
class PaginaApresentante : public QWidget {
    Q_OBJECT

public:
    explicit PaginaApresentante(QWidget *parent = nullptr);
    ~PaginaApresentante() override;

    void mostrarRepresentante(bool visivel);
    // The presenter's identity card number, with its label.
    void mostrarRg(bool visivel);

private:
    std::unique_ptr<Ui::PaginaApresentante> ui;
};
