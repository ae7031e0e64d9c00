/*
 * Decodes one transaction record into display texts, puts them in the window's edit boxes and then
 * hands the record's warnings to the dialogs object. The constructor just keeps the record and
 * wires the button. The first show event triggers the decoding, through showEvent and FormShow.
 */
#include "remessa/gui/TfrmFebraVerTitu.h"

#include "base/dialogos.h"
#include "remessa/core/titulo_em_arquivo.h"
#include "ui_TfrmFebraVerTitu.h"

#include <QDate>

TfrmFebraVerTitu::TfrmFebraVerTitu(const Remessa::Registro &registro, Dialogos &dialogos, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmFebraVerTitu>()), registro_(registro), dialogos_(dialogos)
{
    ui->setupUi(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmFebraVerTitu::Button1Click);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header merely
// declares that type.
TfrmFebraVerTitu::~TfrmFebraVerTitu() = default;

void TfrmFebraVerTitu::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (mostrado_)
        return;
    // Set before FormShow, so a further show event arriving while it runs returns above instead of
    // repeating the warnings.
    mostrado_ = true;
    FormShow();
}

void TfrmFebraVerTitu::FormShow()
{
    const Remessa::TituloEmArquivo t = Remessa::LerTituloEmArquivo(registro_, QDate::currentDate());
    // The pairs hold references to the strings inside t, so t must stay alive until the loop has
    // ended.
    const std::pair<QLineEdit *, const QString &> campos[] = {
        {ui->Edit1, t.devedor},     {ui->Edit2, t.documentoDoDevedor}, {ui->Edit3, t.endereco},
        {ui->Edit4, t.bairro},      {ui->Edit5, t.cep},                {ui->Edit6, t.cidade},
        {ui->Edit7, t.uf},          {ui->Edit8, t.especie},            {ui->Edit9, t.aceite},
        {ui->Edit10, t.emissao},    {ui->Edit11, t.numero},            {ui->Edit12, t.vencimento},
        {ui->Edit13, t.valor},      {ui->Edit14, t.nossoNumero},       {ui->Edit15, t.agencia},
        {ui->Edit16, t.declaracao}, {ui->Edit17, t.endosso},           {ui->Edit18, t.cedente},
        {ui->Edit19, t.sacador},    {ui->Edit20, t.documentoDoSacador}, {ui->Edit21, t.pracaDePagamento},
    };
    for (const auto &[campo, texto] : campos) {
        campo->setText(texto);
        // setText leaves the cursor at the end; moving it back shows the beginning of a text
        // longer than its box.
        campo->setCursorPosition(0);
    }
    mensagens_ = t.mensagens;
    // Each warning waits for its acknowledgement before the window can be used.
    for (const QString &mensagem : mensagens_)
        dialogos_.aviso(mensagem);
}

void TfrmFebraVerTitu::Button1Click()
{
    accept();
}
