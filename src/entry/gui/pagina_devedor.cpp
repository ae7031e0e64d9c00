/*
 * Passes the clicks on the co-debtor and guarantor switches to the owner, which decides whether
 * their groups are shown; the page does not toggle them itself.
 */
#include "entry/gui/pagina_devedor.h"

#include "ui_PaginaDevedor.h"

PaginaDevedor::PaginaDevedor(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::PaginaDevedor>())
{
    ui->setupUi(this);
    connect(ui->CheckBox6, &QCheckBox::clicked, this, &PaginaDevedor::solidarioClicado);
    connect(ui->CheckBox7, &QCheckBox::clicked, this, &PaginaDevedor::avalistaClicado);
}

PaginaDevedor::~PaginaDevedor() = default;

bool PaginaDevedor::solidario() const
{
    return ui->CheckBox6->isChecked();
}

void PaginaDevedor::semSolidario()
{
    ui->CheckBox6->setChecked(false);
    // Unticking by program emits no clicked signal, so nobody else would be told to hide the
    // group.
    mostrarSolidario(false);
}

void PaginaDevedor::mostrarSolidario(bool visivel)
{
    ui->GroupBoxDevedor2->setVisible(visivel);
}

void PaginaDevedor::mostrarAvalista(bool visivel)
{
    ui->GroupBoxAvalista->setVisible(visivel);
}

void PaginaDevedor::focarDevedor()
{
    ui->DBEdit41->setFocus();
}
