/*
 * Fills the three qualification lists of the creditor page and passes on what the user does there.
 * Typed texts and clicks leave as signals, and the owner answers through the setters and the show
 * methods; the page itself stores nothing in the record.
 */
#include "entry/gui/pagina_credor.h"

#include "entry/core/listas_do_credor.h"
#include "entry/gui/campo_com_rotulo.h"
#include "ui_PaginaCredor.h"

#include <QSignalBlocker>

PaginaCredor::PaginaCredor(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::PaginaCredor>())
{
    ui->setupUi(this);
    ui->ComboBox14->addItems(Nacionalidades());
    ui->ComboBox15->addItems(EstadosCivis());
    ui->ComboBox16->addItems(Profissoes());
    const std::pair<QComboBox *, Campo> listas[] = {
        {ui->ComboBox14, Campo::naciocred}, {ui->ComboBox15, Campo::estcivcred}, {ui->ComboBox16, Campo::profcred}};
    for (const auto &[lista, campo] : listas) {
        // Adding items to an empty list selects the first one, so the selection is removed here,
        // before the connection, and is not reported as typed.
        lista->setCurrentIndex(-1);
        connect(lista, &QComboBox::editTextChanged, this,
                [this, campo = campo](const QString &t) { emit qualificacaoDigitada(campo, t); });
    }
    // Connected to clicked, which setChecked does not emit, so the marcar methods stay silent. The
    // first two signals carry no state; it is read back with the matching query.
    connect(ui->CheckBox4, &QCheckBox::clicked, this, &PaginaCredor::credorComoApresentanteClicado);
    connect(ui->CheckBox5, &QCheckBox::clicked, this, &PaginaCredor::endossanteComoApresentanteClicado);
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &PaginaCredor::portadorComoApresentanteClicado);
    connect(ui->CheckBox3, &QCheckBox::clicked, this, &PaginaCredor::portadorComoRepresentanteClicado);
}

PaginaCredor::~PaginaCredor() = default;

bool PaginaCredor::credorEhApresentante() const
{
    return ui->CheckBox4->isChecked();
}

bool PaginaCredor::endossanteEhApresentante() const
{
    return ui->CheckBox5->isChecked();
}

void PaginaCredor::marcarCredorComoApresentante(bool marcado)
{
    ui->CheckBox4->setChecked(marcado);
}

void PaginaCredor::marcarEndossanteComoApresentante(bool marcado)
{
    ui->CheckBox5->setChecked(marcado);
}

// A field other than the three qualification ones is ignored. The text is shown as given, even
// when it is not among the items of the list.
void PaginaCredor::mostrarQualificacao(Campo campo, const QString &texto, bool editavel)
{
    QComboBox *lista = campo == Campo::naciocred    ? ui->ComboBox14
                       : campo == Campo::estcivcred ? ui->ComboBox15
                       : campo == Campo::profcred   ? ui->ComboBox16
                                                    : nullptr;
    if (!lista)
        return;
    const QSignalBlocker bloqueio(lista);
    lista->setEditText(texto);
    lista->setEnabled(editavel);
}

void PaginaCredor::mostrarDadosDePessoaFisica(bool visivel)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->DBEdit124, ui->DBEdit125, ui->ComboBox14, ui->ComboBox15,
                                                        ui->ComboBox16})
        MostrarComRotulo(w, visivel);
}

void PaginaCredor::mostrarPortador(bool visivel)
{
    ui->GroupBoxPortador->setVisible(visivel);
}

void PaginaCredor::focarCredor()
{
    ui->DBEdit12->setFocus();
}
