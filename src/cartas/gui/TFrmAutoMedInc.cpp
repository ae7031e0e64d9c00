/*
 * Runs the window for the settlement authorization. Two radio groups are built from the lists the
 * letter uses, with each button's id equal to its item's index, so the checked ids go straight
 * into DadosDaAutorizacao. A change in the form of payment shows or hides the bank group. The
 * generate button copies the fields, has the letter built and passes it to the base class's
 * entregar.
 */
#include "cartas/gui/TFrmAutoMedInc.h"

#include "base/falhas.h"
#include "cartas/core/autorizacao.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A titled group of exclusive choices, one per item, the first one chosen.
QButtonGroup *escolhas(QWidget *janela, QBoxLayout *onde, const char *nome, const QString &titulo,
                       const QStringList &itens)
{
    // `itens` must hold at least one text, since button 0 is used unconditionally. The buttons
    // belong to the box and the group object to it as well, so they go when the box does.
    auto *caixa = new QGroupBox(titulo, janela);
    caixa->setObjectName(QString::fromLatin1(nome));
    auto *coluna = new QVBoxLayout(caixa);
    auto *grupo = new QButtonGroup(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto *item = new QRadioButton(itens[i], caixa);
        coluna->addWidget(item);
        // The explicit id is the item's index; without it Qt would assign negative ids that name
        // no item.
        grupo->addButton(item, i);
    }
    // Happens before the constructor connects to the group, so it triggers no slot. None is
    // needed: choice 0 is the one that wants the bank group visible.
    grupo->button(0)->setChecked(true);
    onde->addWidget(caixa);
    return grupo;
}

} // namespace

TFrmAutoMedInc::TFrmAutoMedInc(Ambiente &ambiente, const Sessao &sessao, AgendaDeDevedores *agenda, QWidget *parent)
    : JanelaDeCarta(ambiente, sessao, agenda, parent)
{
    setObjectName(QStringLiteral("FrmAutoMedInc"));
    setWindowTitle(QStringLiteral("Autorização para Medidas de Incentivo a Quitação"));
    auto *condicoes = new QGroupBox(QStringLiteral("Valor e condições de pagamento"), this);
    auto *colunaDasCondicoes = new QVBoxLayout(condicoes);
    corpo()->addWidget(condicoes);
    comoCobrar_ = escolhas(this, colunaDasCondicoes, "RadioGroup1", QStringLiteral("Como cobrar o valor da dívida"),
                           Cartas::ComoCobrar());
    formaDePagamento_ =
        escolhas(this, colunaDasCondicoes, "RadioGroup2", QStringLiteral("Forma de pagamento"), Cartas::FormasDePagamento());

    QFormLayout *banco = grupo(QStringLiteral("Dados bancario para recebimento dos pagamentos"));
    // The helper returns the form layout, and its parent widget is the group box, which is needed
    // as a whole for hiding.
    banco_ = qobject_cast<QGroupBox *>(banco->parentWidget());
    banco_->setObjectName(QStringLiteral("GroupBox3"));
    campoEmMaiusculas(banco, "Edit12", QStringLiteral("Banco"));
    campoEmMaiusculas(banco, "Edit11", QStringLiteral("Agência"));
    campoEmMaiusculas(banco, "Edit13", QStringLiteral("Conta"));
    // Only a suggestion taken from the session; the text can be changed and is read back when the
    // letter is made.
    campoEmMaiusculas(banco, "Edit14", QStringLiteral("Beneficiário"))->setText(sessao_.apresent);

    QPushButton *gerar;
    std::tie(assinar_, gerar) = rodape("CheckBox2", "Button2", QStringLiteral("Gerar autorização"), "Button1");

    // idToggled also reports changes made by code, as in escolher, which a click signal would
    // miss. It fires for the button released and for the one chosen; the slot reads the current
    // choice, so the extra call is harmless.
    connect(formaDePagamento_, &QButtonGroup::idToggled, this, Protegido(this, &TFrmAutoMedInc::RadioGroup2Click));
    connect(gerar, &QPushButton::clicked, this, Protegido(this, &TFrmAutoMedInc::Button2Click));
}

// A valid index, because one button is checked from the start and the group is exclusive; Qt would
// give -1 if none were.
int TFrmAutoMedInc::comoCobrar() const
{
    return comoCobrar_->checkedId();
}

int TFrmAutoMedInc::formaDePagamento() const
{
    return formaDePagamento_->checkedId();
}

// Both arguments must be existing indexes, as button() returns null for an unknown id. Selecting a
// different form of payment also updates the bank group through its signal.
void TFrmAutoMedInc::escolher(int comoCobrar, int formaDePagamento)
{
    comoCobrar_->button(comoCobrar)->setChecked(true);
    formaDePagamento_->button(formaDePagamento)->setChecked(true);
}

void TFrmAutoMedInc::RadioGroup2Click()
{
    banco_->setVisible(Cartas::PedeDadosBancarios(formaDePagamento()));
}

void TFrmAutoMedInc::Button2Click()
{
    Cartas::DadosDaAutorizacao d;
    d.credor = credor();
    d.comoCobrar = comoCobrar();
    d.formaDePagamento = formaDePagamento();
    // Read even while the group is hidden; CartaDeAutorizacao prints them only for payment at the
    // office.
    d.banco = campo("Edit12")->text();
    d.agencia = campo("Edit11")->text();
    d.conta = campo("Edit13")->text();
    d.favorecido = campo("Edit14")->text();
    // A single reading serves both the date in the letter and the time passed to entregar.
    const QDateTime agora = QDateTime::currentDateTime();
    // No title number on this letter: the name ends in "_.PDF".
    entregar(Cartas::CartaDeAutorizacao(d, sessao_.pracaanue, agora.date()),
             QStringLiteral("Autorização para Medidas de Incentivo"), Cartas::TipoAutorizacao, QString(),
             assinar_->isChecked(), agora);
}
