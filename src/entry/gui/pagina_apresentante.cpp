/*
 * Builds the presenter page from its Designer form and lets its owner hide the representative's
 * group or the identity card field, which takes its label along.
 */
#include "entry/gui/pagina_apresentante.h"

#include "entry/gui/campo_com_rotulo.h"
#include "ui_PaginaApresentante.h"

PaginaApresentante::PaginaApresentante(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::PaginaApresentante>())
{
    ui->setupUi(this);
}

PaginaApresentante::~PaginaApresentante() = default;

void PaginaApresentante::mostrarRepresentante(bool visivel)
{
    ui->GroupBoxRepresentante->setVisible(visivel);
}

void PaginaApresentante::mostrarRg(bool visivel)
{
    MostrarComRotulo(ui->DBEdit_rgapres, visivel);
}
