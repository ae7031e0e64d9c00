/*
 * Dialog that asks for the description of a title's change in value and hands it to the shared
 * descriptions object. Text from the keyboard, the clipboard or the previous description passes
 * through one change handler that normalises it. Closing is refused until a save has set the flag
 * that the close and key handlers check.
 */
#include "reports/gui/Tfrmdescri.h"

#include "base/dialogos.h"
#include "base/falhas.h"
#include "funcoes/numeros.h"
#include "ui_Tfrmdescri.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

constexpr int MaximoDeCaracteres = 2 * DescricoesDeJuros::Metade;

} // namespace

Tfrmdescri::Tfrmdescri(int nrtit, qint64 valorOriginal, qint64 valorAProtestar, DescricoesDeJuros &descricoes,
                       Dialogos &dialogos, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::Tfrmdescri>()), nrtit_(nrtit), descricoes_(descricoes),
      dialogos_(dialogos)
{
    ui->setupUi(this);
    // No window buttons: "Salvar e Sair" is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The line number and amounts are appended to the form's own captions, so setupUi must have
    // run first.
    const QString linha = QString::number(nrtit);
    setWindowTitle(windowTitle() + linha);
    ui->Label2->setText(ui->Label2->text() + linha);
    ui->Label3->setText(ui->Label3->text() + Funcoes::MoedaDeCentavos(valorOriginal));
    ui->Label4->setText(ui->Label4->text() + Funcoes::MoedaDeCentavos(valorAProtestar));
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // Upper case and the length limit hold for pasted text as well as typed.
        const QString atual = ui->Memo1->toPlainText();
        const QString ajustado = atual.toUpper().left(MaximoDeCaracteres);
        if (ajustado == atual)
            return;
        // Replacing the text sends the cursor to the start, so its place is noted first.
        const int posicao = ui->Memo1->textCursor().position();
        // Without the block, setPlainText would trigger this handler again from within itself.
        const QSignalBlocker bloqueio(ui->Memo1);
        ui->Memo1->setPlainText(ajustado);
        QTextCursor cursor = ui->Memo1->textCursor();
        // The cut may have left the text shorter than the old position.
        cursor.setPosition(qMin(posicao, int(ajustado.size())));
        ui->Memo1->setTextCursor(cursor);
    });
    connect(ui->Button1, &QPushButton::clicked, this, &Tfrmdescri::CarregarAnterior);
    connect(ui->Button2, &QPushButton::clicked, this, Protegido(this, &Tfrmdescri::SalvarESair));
}

// Defined here, where the form class is complete, as unique_ptr needs in order to delete it.
Tfrmdescri::~Tfrmdescri() = default;

void Tfrmdescri::CarregarAnterior()
{
    // With no earlier description the typed text stays; otherwise it is replaced, and the change
    // handler adjusts the new text as well.
    if (!descricoes_.descant.isEmpty())
        ui->Memo1->setPlainText(descricoes_.anterior());
}

void Tfrmdescri::SalvarESair()
{
    const QString texto = ui->Memo1->toPlainText();
    if (texto.isEmpty()) {
        dialogos_.informacao(QStringLiteral("Por favor descreva as alterações de valor no título da linha ")
                             + QString::number(nrtit_)
                             + QStringLiteral(", como juros ou correção, para o relatório descritivo do título."));
        return;
    }
    // The text is stored before the flag is set, and the flag before accept, so the dialog is
    // released only once the description is handed over.
    descricoes_.guardar(nrtit_, texto);
    fechar = true;
    accept();
}

void Tfrmdescri::closeEvent(QCloseEvent *evento)
{
    if (!fechar) {
        dialogos_.informacao(QStringLiteral("Para fechar esta tela descreva os dados da atualização da dívida e "
                                            "clique no botão \"Salvar e Sair\"."));
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void Tfrmdescri::keyPressEvent(QKeyEvent *evento)
{
    // Escape would reject the dialog: it counts as an attempt to close.
    if (evento->key() == Qt::Key_Escape && !fechar) {
        // Goes through closeEvent, which shows the explanation and refuses. After a save, Escape
        // gets its usual treatment.
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}
