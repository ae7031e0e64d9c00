/*
 * Declares the entry pages as thin widgets whose generated forms are public, so the code that
 * wires them reaches the controls through ui.
 */
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
// Forward declarations spare the includers the generated headers; code that touches the members of
// ui must include the matching one itself.
class PaginaApresentante;
class PaginaCredor;
class PaginaDevedor;
class PaginaTitulos;
} // namespace Ui

// The entry pages, each laid out in its Designer file; the entry form wires them.
class PaginaApresentante : public QWidget {
    Q_OBJECT
public:
    explicit PaginaApresentante(QWidget *parent = nullptr);
    ~PaginaApresentante() override;
    std::unique_ptr<Ui::PaginaApresentante> ui;
};

class PaginaCredor : public QWidget {
    Q_OBJECT
public:
    explicit PaginaCredor(QWidget *parent = nullptr);
    ~PaginaCredor() override;
    std::unique_ptr<Ui::PaginaCredor> ui;
};

class PaginaDevedor : public QWidget {
    Q_OBJECT
public:
    explicit PaginaDevedor(QWidget *parent = nullptr);
    ~PaginaDevedor() override;
    std::unique_ptr<Ui::PaginaDevedor> ui;
};

class PaginaTitulos : public QWidget {
    Q_OBJECT
public:
    explicit PaginaTitulos(QWidget *parent = nullptr);
    ~PaginaTitulos() override;
    std::unique_ptr<Ui::PaginaTitulos> ui;
};
