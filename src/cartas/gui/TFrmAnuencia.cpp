/*
 * Runs the window that gathers debtor and title data and turns them into a consent letter. The
 * constructor builds the fields under fixed object names, and the other methods find them again
 * through campo() with those names, so a name must change in both places. Leaving the document or
 * the amount tidies the field. The button then copies the fields into a DadosDaAnuencia, has the
 * letter built, and hands it to the base class's entregar.
 */
#include "cartas/gui/TFrmAnuencia.h"

#include "base/ambiente.h"
#include "base/falhas.h"
#include "base/registro_de_logs.h"
#include "cartas/core/anuencia.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/catalogo_de_titulos.h"
#include "entry/gui/lista_da_linha.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

// The slots are wrapped in Protegido, so what they throw does not escape into Qt's event loop.
TFrmAnuencia::TFrmAnuencia(Ambiente &ambiente, const Sessao &sessao, AgendaDeDevedores *agenda, QWidget *parent)
    : JanelaDeCarta(ambiente, sessao, agenda, parent)
{
    setObjectName(QStringLiteral("FrmAnuencia"));
    setWindowTitle(QStringLiteral("Gerar Carta de Anuência"));
    QFormLayout *devedor = grupo(QStringLiteral("Dados do Devedor"));
    QLineEdit *docDevedor = campoEmMaiusculas(devedor, "Edit4", QStringLiteral("CPF/CNPJ"));
    campoEmMaiusculas(devedor, "Edit3", QStringLiteral("Devedor"));
    QFormLayout *titulo = grupo(QStringLiteral("Dados do título"));
    // The kind list of the title lines: fixed pitch while dropped down.
    especie_ = new ListaDaLinha(this);
    especie_->setObjectName(QStringLiteral("Combobox1"));
    especie_->addItems(ItensDeEspecie());
    especie_->setToolTip(QStringLiteral("Espécie do título (Apenas títulos de crédito)"));
    titulo->addRow(QStringLiteral("Espécie"), especie_);
    campoEmMaiusculas(titulo, "Edit5", QStringLiteral("Número do Título"));
    auto *vencimento = new QLineEdit(this);
    vencimento->setObjectName(QStringLiteral("Edit6"));
    // The blank character "_" is dropped by text(), so an untouched field reads as "//" rather
    // than as empty. Button1Click accounts for that.
    vencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    titulo->addRow(QStringLiteral("Vencimento"), vencimento);
    auto *valor = new QLineEdit(this);
    valor->setObjectName(QStringLiteral("Edit7"));
    // Without this the "." key would never reach the eventFilter below.
    valor->installEventFilter(this);
    titulo->addRow(QStringLiteral("Valor da dívida"), valor);
    QPushButton *gerar;
    // The button is needed only for the connection here, while the check box is kept because
    // Button1Click reads it.
    std::tie(assinar_, gerar) = rodape("CheckBox1", "Button1", QStringLiteral("Gerar anuência"), "Button2");

    // Both signals put the list back in its normal font, on entering it and after a choice.
    connect(especie_, &ListaDaLinha::entrou, especie_, &ListaDaLinha::fonteNormal);
    connect(especie_, &QComboBox::activated, especie_, &ListaDaLinha::fonteNormal);
    connect(docDevedor, &QLineEdit::editingFinished, this, Protegido(this, &TFrmAnuencia::NormalizarDevedor));
    connect(valor, &QLineEdit::editingFinished, this, Protegido(this, &TFrmAnuencia::NormalizarValor));
    connect(gerar, &QPushButton::clicked, this, Protegido(this, &TFrmAnuencia::Button1Click));
}

// Returning true swallows the original key, so only the comma is typed, at the cursor and over any
// selection. Other events go on to the base class.
bool TFrmAnuencia::eventFilter(QObject *objeto, QEvent *evento)
{
    // In the amount "." types the decimal comma, as the entry form's money fields do.
    if (objeto == campo("Edit7") && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->text() == u".") {
        campo("Edit7")->insert(QStringLiteral(","));
        return true;
    }
    return JanelaDeCarta::eventFilter(objeto, evento);
}

// The debtor's name is overwritten only when a contact comes back for the document; otherwise what
// was typed stays.
void TFrmAnuencia::NormalizarDevedor()
{
    if (const std::optional<Contato> c = normalizarDocumento(campo("Edit4")))
        campo("Edit3")->setText(c->devedor);
}

// The signal can come more than once for the same edit. That does no harm, as an amount already in
// the letter's form, such as "1234,56", comes out unchanged.
void TFrmAnuencia::NormalizarValor()
{
    QLineEdit *valor = campo("Edit7");
    if (const std::optional<QString> normalizado = Cartas::ValorDaCarta(valor->text())) {
        valor->setText(*normalizado);
        return;
    }
    // Not a number: the field keeps what was cleaned, the log says why, and
    // the letter can still be made.
    if (ambiente_.logs)
        ambiente_.logs->registrarErro(QStringLiteral("\"%1\" não é um valor válido.").arg(valor->text()));
    // Comes after the log entry, so that the message quotes the text as it was typed.
    valor->setText(Cartas::ValorParcialmenteLimpo(valor->text()));
}

void TFrmAnuencia::Button1Click()
{
    Cartas::DadosDaAnuencia d;
    d.credor = credor();
    d.documentoDoDevedor = campo("Edit4")->text();
    d.devedor = campo("Edit3")->text();
    d.especie = especie_->currentText();
    d.numero = campo("Edit5")->text();
    // The mask's separators alone are an empty date.
    const QString vencimento = campo("Edit6")->text();
    // Any digit at all counts as a date: a partly filled one is passed on as it stands, and only
    // the bare separators become an empty text.
    d.vencimento = vencimento.contains(QRegularExpression(QStringLiteral("[0-9]"))) ? vencimento : QString();
    d.valor = campo("Edit7")->text();
    // Read once, so the date in the letter and the moment handed to entregar cannot fall on
    // different days around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    entregar(Cartas::CartaDeAnuencia(d, sessao_.pracaanue, agora.date()), QStringLiteral("Carta de Anuência"),
             Cartas::TipoAnuencia, d.numero, assinar_->isChecked(), agora);
}
