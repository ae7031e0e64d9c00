/*
 * Groups the controls of the title lines so that other code can reach them by line number, and
 * reports changes of request type and protest type. A chosen type only goes out as a signal;
 * captions and blocks change when mostrarTipo is called. The panel and the cost warning are plain
 * outputs set from outside.
 */
#include "entry/gui/pagina_titulos.h"

#include "entry/gui/lista_da_linha.h"
#include "ui_PaginaTitulos.h"

PaginaTitulos::PaginaTitulos(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::PaginaTitulos>())
{
    ui->setupUi(this);
    const auto *u = ui.get();
    // Each row follows the member order of ControlesDaLinha: kind, acceptance, endorsement,
    // declaration, clear button. The row order is the line number, so controlesDaLinha(2) gives
    // ComboBox2 with Button4.
    linhas_ = {{{u->Combobox1, u->ComboBox9, u->ComboBox10, u->ComboBox11, u->Button2},
                {u->ComboBox2, u->ComboBox12, u->ComboBox13, u->ComboBox17, u->Button4},
                {u->ComboBox3, u->ComboBox18, u->ComboBox19, u->ComboBox20, u->Button5},
                {u->ComboBox4, u->ComboBox21, u->ComboBox22, u->ComboBox23, u->Button6},
                {u->ComboBox5, u->ComboBox24, u->ComboBox25, u->ComboBox26, u->Button7},
                {u->ComboBox6, u->ComboBox27, u->ComboBox28, u->ComboBox29, u->Button8},
                {u->ComboBox7, u->ComboBox30, u->ComboBox31, u->ComboBox32, u->Button9}}};

    const std::pair<QRadioButton *, int> tipos[] = {
        {u->RadioButtonNormal, 0}, {u->RadioButtonConvenio, 1}, {u->RadioButtonCertidao, 2}};
    for (const auto &[botao, tipo] : tipos) {
        connect(botao, &QRadioButton::toggled, this, [this, tipo = tipo](bool marcado) {
            // Going from one type to another toggles two buttons, one off and one on; only the one
            // switched on is reported, so a change gives a single signal.
            if (marcado)
                emit tipoEscolhido(tipo);
        });
    }
    // toggled also fires for setChecked, but only when the state really changes: marking a box
    // that is already marked reports nothing.
    connect(u->CheckBox8, &QCheckBox::toggled, this, &PaginaTitulos::comumMudou);
    connect(u->CheckBox9, &QCheckBox::toggled, this, &PaginaTitulos::falimentarMudou);
    connect(u->Button11, &QPushButton::clicked, this, &PaginaTitulos::limparCertidaoClicado);
}

PaginaTitulos::~PaginaTitulos() = default;

void PaginaTitulos::escolherTipo(int tipo)
{
    QRadioButton *botoes[] = {ui->RadioButtonNormal, ui->RadioButtonConvenio, ui->RadioButtonCertidao};
    // Any other number leaves the current choice alone.
    if (tipo >= 0 && tipo < 3)
        botoes[tipo]->setChecked(true);
}

// Type 2 reuses the same two check boxes for the fee choice under new captions; their ticks are
// not changed here.
void PaginaTitulos::mostrarTipo(int tipo)
{
    const bool certidao = tipo == 2;
    ui->LabelJuros->setVisible(tipo == 0);
    ui->CheckBox8->setText(certidao ? QStringLiteral("Sem Hornorários Sucumbenciais") : QStringLiteral("Comun"));
    ui->CheckBox9->setText(certidao ? QStringLiteral("Com Hornorários Sucumbenciais (Somente com autorização do advogado)")
                                    : QStringLiteral("Falimentar"));
    ui->GroupBoxTipoDeProtesto->setTitle(certidao ? QStringLiteral("Honorários")
                                                  : QStringLiteral("Tipo de protesto (normalmente usa-se \"Comum\")"));
    ui->GroupBoxCertidao->setVisible(certidao);
    ui->GroupBoxTitulos->setVisible(!certidao);
}

bool PaginaTitulos::comum() const
{
    return ui->CheckBox8->isChecked();
}

bool PaginaTitulos::falimentar() const
{
    return ui->CheckBox9->isChecked();
}

void PaginaTitulos::marcarComum(bool marcado)
{
    ui->CheckBox8->setChecked(marcado);
}

void PaginaTitulos::marcarFalimentar(bool marcado)
{
    ui->CheckBox9->setChecked(marcado);
}

void PaginaTitulos::mostrarSocio(bool visivel)
{
    ui->LabelSocio->setVisible(visivel);
    ui->LabelEnderecoSocio->setVisible(visivel);
}

void PaginaTitulos::mostrarExplicacao(const Explicacao &e)
{
    ui->LabelExplicacaoLinha->setText(e.linha);
    ui->LabelExplicacaoEspecie->setText(e.especie);
    ui->LabelExplicacaoAceite->setText(e.aceite);
    ui->LabelExplicacaoEndosso->setText(e.endosso);
    ui->LabelExplicacaoDeclaracao->setText(e.declaracao);
}

void PaginaTitulos::mostrarAvisoDeCustas(bool visivel)
{
    ui->LabelAvisoDeCustas->setVisible(visivel);
}

void PaginaTitulos::focarPrimeiraLinha()
{
    linhas_[0].aceite->setFocus();
}
