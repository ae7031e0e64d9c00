/*
 * Builds the creditor part shared by letter dialogs and carries a finished letter to preview, PDF
 * and signing. Derived windows stack their groups with grupo and campoEmMaiusculas, close the
 * layout with rodape and pass the composed paragraphs to entregar. The edits are not kept as
 * members: they are found again by object name, which ties the constructor to credor and
 * NormalizarCredor. The session seeds the fields, and an address-book row replaces them once the
 * document field is left.
 */
#include "cartas/gui/janela_de_carta.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/falhas.h"
#include "base/gravacao.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/regras_dos_campos.h"
#include "reports/core/saida_pdf.h"
#include "reports/gui/impressao.h"
#include "signing/gui/TfrmAssinLote.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

void colorir(QLineEdit *campo, bool valido)
{
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, valido ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0x00, 0x00));
    campo->setPalette(p);
}

} // namespace

JanelaDeCarta::JanelaDeCarta(Ambiente &ambiente, const Sessao &sessao, AgendaDeDevedores *agenda, QWidget *parent)
    : QDialog(parent), ambiente_(ambiente), sessao_(sessao), agenda_(agenda), corpo_(new QVBoxLayout(this))
{
    // Wide enough for a company's name and address at a glance.
    setMinimumWidth(560);
    QFormLayout *dados = grupo(QStringLiteral("Dados do Credor"));
    QLineEdit *documento = campoEmMaiusculas(dados, "Edit2", QStringLiteral("CPF/CNPJ"));
    campoEmMaiusculas(dados, "Edit1", QStringLiteral("Credor"))->setText(sessao_.apresent);
    campoEmMaiusculas(dados, "Edit8", QStringLiteral("Endereço"))->setText(sessao_.endeapres);
    campoEmMaiusculas(dados, "Edit9", QStringLiteral("Cidade"))->setText(sessao_.cidapres);
    campoEmMaiusculas(dados, "Edit10", QStringLiteral("UF"))->setText(sessao_.estapres);
    connect(documento, &QLineEdit::editingFinished, this, Protegido(this, &JanelaDeCarta::NormalizarCredor));

    // The creditor is the presenter until changed; its document is read as
    // if the user had left the field, so the letter's wording follows it.
    const DocumentoTratado tratado = TratarDocumento(sessao_.cnpjapres);
    // setText does not emit editingFinished, so opening the window colours the document but looks
    // nothing up: the session's name and address stay.
    documento->setText(tratado.texto);
    colorir(documento, tratado.valido);
}

QFormLayout *JanelaDeCarta::grupo(const QString &titulo)
{
    auto *g = new QGroupBox(titulo, this);
    corpo_->addWidget(g);
    return new QFormLayout(g);
}

QLineEdit *JanelaDeCarta::campoEmMaiusculas(QFormLayout *grupo, const char *nome, const QString &rotulo)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    grupo->addRow(rotulo, e);
    // Typed text in capitals, the cursor where it was.
    connect(e, &QLineEdit::textEdited, e, [e](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        // Text already in capitals is left alone, since setText would clear the field's undo
        // history.
        if (maiusculo == texto)
            return;
        // setText sends the cursor to the end, so an edit in mid-word needs its position restored.
        // It emits no textEdited, so this handler does not call itself.
        const int cursor = e->cursorPosition();
        e->setText(maiusculo);
        e->setCursorPosition(cursor);
    });
    return e;
}

// Only "Sair" is connected here; the calling window must connect the returned button and read the
// box itself.
std::pair<QCheckBox *, QPushButton *> JanelaDeCarta::rodape(const char *nomeAssinar, const char *nomeGerar,
                                                           const QString &gerar, const char *nomeSair)
{
    auto *assinar = new QCheckBox(QStringLiteral("Assinar digitalmente a Anuência"), this);
    assinar->setObjectName(QString::fromLatin1(nomeAssinar));
    corpo_->addWidget(assinar);
    auto *botoes = new QHBoxLayout;
    auto *botaoGerar = new QPushButton(gerar, this);
    botaoGerar->setObjectName(QString::fromLatin1(nomeGerar));
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QString::fromLatin1(nomeSair));
    botoes->addStretch();
    botoes->addWidget(botaoGerar);
    botoes->addWidget(sair);
    corpo_->addLayout(botoes);
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
    return {assinar, botaoGerar};
}

QLineEdit *JanelaDeCarta::campo(const char *nome) const
{
    // Null when no edit has that name. The callers here dereference the result at once, so a
    // renamed field must be renamed in them too.
    return findChild<QLineEdit *>(QString::fromLatin1(nome));
}

Cartas::Credor JanelaDeCarta::credor() const
{
    // Filled by position: document, name, address, city, state.
    return {campo("Edit2")->text(), campo("Edit1")->text(), campo("Edit8")->text(), campo("Edit9")->text(),
            campo("Edit10")->text()};
}

std::optional<Contato> JanelaDeCarta::normalizarDocumento(QLineEdit *campo)
{
    const DocumentoTratado tratado = TratarDocumento(campo->text());
    const QString &documento = tratado.texto;
    campo->setText(documento);
    colorir(campo, tratado.valido);
    // An empty document, or a window built without an address book, is still coloured but not
    // looked up.
    if (documento.isEmpty() || !agenda_)
        return std::nullopt;
    std::optional<Contato> achado = agenda_->buscar(documento);
    if (achado && achado->cnpj != documento)
        return std::nullopt;
    return achado;
}

void JanelaDeCarta::NormalizarCredor()
{
    // A row replaces all four fields, so one saved with only its name empties the address. Without
    // a row they keep their text.
    if (const std::optional<Contato> c = normalizarDocumento(campo("Edit2"))) {
        campo("Edit1")->setText(c->devedor);
        campo("Edit8")->setText(c->end);
        campo("Edit9")->setText(c->cidade);
        campo("Edit10")->setText(c->uf);
    }
}

void JanelaDeCarta::entregar(const QList<Cartas::Paragrafo> &carta, const QString &titulo, const QString &tipo,
                             const QString &numero, bool assinar, const QDateTime &agora)
{
    const Relatorio::Documento documento = Cartas::DocumentoDaCarta(titulo, carta);
    emit cartaMontada();
    Relatorio::Visualizar(documento, *ambiente_.dialogos, this);

    // Folder and file name both come from `agora`, so a letter made around midnight cannot get one
    // day's folder and another day's name.
    const QString pasta = Cartas::PastaDaCarta(ambiente_.pastaPrograma, tipo, agora.date());
    CriarPasta(pasta);
    ultimaCarta_ = QDir(pasta).filePath(Cartas::NomeDaCarta(tipo, numero, agora));
    Relatorio::GerarPdfDoRelatorio(documento, ultimaCarta_, agora);

    if (!assinar)
        return;
    if (!QFileInfo::exists(ultimaCarta_)) {
        ambiente_.dialogos->aviso(QStringLiteral("Arquivo não encontrado para assinar."));
        return;
    }
    TfrmAssinLote lote(ambiente_.configuracao.bancoCertificados, *ambiente_.dialogos, this);
    lote.arquivo = ultimaCarta_;
    // The window lives on this stack frame: a receiver may use the pointer only until exec
    // returns.
    emit assinaturaAberta(&lote);
    lote.exec();
    // Reached only on the signing path, after the modal window closes, whatever its result.
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}
