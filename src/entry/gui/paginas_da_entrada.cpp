/*
 * Builds each of the four entry pages from its Designer form and adds no behaviour of its own.
 */
#include "entry/gui/paginas_da_entrada.h"

#include "ui_PaginaApresentante.h"
#include "ui_PaginaCredor.h"
#include "ui_PaginaDevedor.h"
#include "ui_PaginaTitulos.h"

PaginaApresentante::PaginaApresentante(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::PaginaApresentante>())
{
    ui->setupUi(this);
}

// The destructors are defined in this file because unique_ptr needs the complete Ui type to delete
// it, and the generated headers are included here.
PaginaApresentante::~PaginaApresentante() = default;

PaginaCredor::PaginaCredor(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::PaginaCredor>())
{
    ui->setupUi(this);
}

PaginaCredor::~PaginaCredor() = default;

PaginaDevedor::PaginaDevedor(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::PaginaDevedor>())
{
    ui->setupUi(this);
}

PaginaDevedor::~PaginaDevedor() = default;

PaginaTitulos::PaginaTitulos(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::PaginaTitulos>())
{
    ui->setupUi(this);
}

PaginaTitulos::~PaginaTitulos() = default;
