/*
 * Runs the dialog that collects creditor, debtor and title and produces the consent letter. The
 * constructor fills the creditor from the session; leaving a document field then punctuates and
 * colours it and may fill in names from the address book, while leaving the amount rewrites it in
 * the letters' form. The button reads all fields as they stand, builds one document, previews it,
 * writes it as a PDF and, if the box is ticked, opens the signing window on that file. Fields are
 * not kept as members but found by object name through campo().
 */
#include "cartas/gui/TFrmAnuencia.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/falhas.h"
#include "base/gravacao.h"
#include "base/registro_de_logs.h"
#include "cartas/core/anuencia.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/catalogo_de_titulos.h"
#include "entry/core/regras_dos_campos.h"
#include "reports/core/saida_pdf.h"
#include "reports/gui/impressao.h"
#include "signing/gui/TfrmAssinLote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Typed text in capitals, the cursor where it was.
void emMaiusculas(QLineEdit *campo)
{
    // textEdited fires for the user's edits and not for setText, so the handler does not call
    // itself. setText moves the cursor to the end, hence the saved position.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        const int cursor = campo->cursorPosition();
        campo->setText(maiusculo);
        campo->setCursorPosition(cursor);
    });
}

void colorir(QLineEdit *campo, bool valido)
{
    // Works on a copy of the field's palette and changes just the background: green for a valid
    // document, red otherwise.
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, valido ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0x00, 0x00));
    campo->setPalette(p);
}

} // namespace

// The session is copied, but `ambiente` and `agenda` are only referred to and must outlive the
// dialog. `agenda` may be null: documents are then still punctuated and coloured, without a
// lookup.
TFrmAnuencia::TFrmAnuencia(Ambiente &ambiente, const Sessao &sessao, AgendaDeDevedores *agenda, QWidget *parent)
    : QDialog(parent), ambiente_(ambiente), sessao_(sessao), agenda_(agenda)
{
    setObjectName(QStringLiteral("FrmAnuencia"));
    setWindowTitle(QStringLiteral("Gerar Carta de Anuência"));
    auto *layout = new QVBoxLayout(this);
    const auto grupo = [this, layout](const QString &titulo) {
        auto *g = new QGroupBox(titulo, this);
        auto *f = new QFormLayout(g);
        layout->addWidget(g);
        return f;
    };
    // The object name is the key by which campo() finds the field later, so renaming one here
    // means changing every use of that name.
    const auto edit = [this](QFormLayout *f, const char *nome, const QString &rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        f->addRow(rotulo, e);
        return e;
    };
    QFormLayout *credor = grupo(QStringLiteral("Dados do Credor"));
    QLineEdit *docCredor = edit(credor, "Edit2", QStringLiteral("CPF/CNPJ"));
    edit(credor, "Edit1", QStringLiteral("Credor"));
    edit(credor, "Edit8", QStringLiteral("Endereço"));
    edit(credor, "Edit9", QStringLiteral("Cidade"));
    edit(credor, "Edit10", QStringLiteral("UF"));
    QFormLayout *devedor = grupo(QStringLiteral("Dados do Devedor"));
    QLineEdit *docDevedor = edit(devedor, "Edit4", QStringLiteral("CPF/CNPJ"));
    edit(devedor, "Edit3", QStringLiteral("Devedor"));
    QFormLayout *titulo = grupo(QStringLiteral("Dados do título"));
    especie_ = new QComboBox(this);
    especie_->setObjectName(QStringLiteral("Combobox1"));
    especie_->addItems(ItensDeEspecie());
    especie_->setToolTip(QStringLiteral("Espécie do título (Apenas títulos de crédito)"));
    titulo->addRow(QStringLiteral("Espécie"), especie_);
    edit(titulo, "Edit5", QStringLiteral("Número do Título"));
    QLineEdit *vencimento = edit(titulo, "Edit6", QStringLiteral("Vencimento"));
    // "9" admits a digit only, and "_" marks the places still to be filled.
    vencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    QLineEdit *valor = edit(titulo, "Edit7", QStringLiteral("Valor da dívida"));
    valor->installEventFilter(this);
    assinar_ = new QCheckBox(QStringLiteral("Assinar digitalmente a Anuência"), this);
    assinar_->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(assinar_);
    auto *botoes = new QHBoxLayout;
    auto *gerar = new QPushButton(QStringLiteral("Gerar anuência"), this);
    gerar->setObjectName(QStringLiteral("Button1"));
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("Button2"));
    botoes->addStretch();
    botoes->addWidget(gerar);
    botoes->addWidget(sair);
    layout->addLayout(botoes);

    // Must follow the creation of the fields, since campo() finds only what exists. Date and
    // amount are left out, having no letters to convert.
    for (const char *nome : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit8", "Edit9", "Edit10"})
        emMaiusculas(campo(nome));

    connect(docCredor, &QLineEdit::editingFinished, this, Protegido(this, &TFrmAnuencia::NormalizarCredor));
    connect(docDevedor, &QLineEdit::editingFinished, this, Protegido(this, &TFrmAnuencia::NormalizarDevedor));
    connect(valor, &QLineEdit::editingFinished, this, Protegido(this, &TFrmAnuencia::NormalizarValor));
    connect(gerar, &QPushButton::clicked, this, Protegido(this, &TFrmAnuencia::Button1Click));
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);

    // The creditor is the presenter until changed; its document is read as
    // if the user had left the field, so the letter's wording follows it.
    campo("Edit1")->setText(sessao_.apresent);
    campo("Edit8")->setText(sessao_.endeapres);
    campo("Edit9")->setText(sessao_.cidapres);
    campo("Edit10")->setText(sessao_.estapres);
    // Unlike NormalizarCredor, this does not consult the address book, so the name and address
    // just taken from the session stand.
    const DocumentoTratado documento = TratarDocumento(sessao_.cnpjapres);
    docCredor->setText(documento.texto);
    colorir(docCredor, documento.valido);
}

// Gives null when no line edit has that name. The callers use the result without a test, so they
// must pass a name set in the constructor.
QLineEdit *TFrmAnuencia::campo(const char *nome) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(nome));
}

bool TFrmAnuencia::eventFilter(QObject *objeto, QEvent *evento)
{
    // In the amount "." types the decimal comma, as the entry form's money fields do.
    if (objeto == campo("Edit7") && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->text() == u".") {
        // insert() puts the comma at the cursor and replaces any selection; returning true keeps
        // the "." itself from arriving as well. Only key presses are converted: typing "1.5" gives
        // "1,5", while a pasted "1.5" keeps its point, which NormalizarValor drops as a thousands
        // separator, giving "15,00".
        campo("Edit7")->insert(QStringLiteral(","));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// The field is rewritten and coloured before the lookup, so both happen even without an address
// book or when buscar, which opens the file if needed, throws. The parameter hides the method of
// the same name here.
std::optional<Contato> TFrmAnuencia::normalizarDocumento(QLineEdit *campo)
{
    const DocumentoTratado tratado = TratarDocumento(campo->text());
    const QString &documento = tratado.texto;
    campo->setText(documento);
    colorir(campo, tratado.valido);
    if (documento.isEmpty() || !agenda_)
        return std::nullopt;
    std::optional<Contato> achado = agenda_->buscar(documento);
    // A row whose document differs from the field's counts as not found.
    if (achado && achado->cnpj != documento)
        return std::nullopt;
    return achado;
}

void TFrmAnuencia::NormalizarCredor()
{
    if (const std::optional<Contato> c = normalizarDocumento(campo("Edit2"))) {
        // The row replaces whatever was typed, even with empty values; without a row the four
        // fields stay as they are.
        campo("Edit1")->setText(c->devedor);
        campo("Edit8")->setText(c->end);
        campo("Edit9")->setText(c->cidade);
        campo("Edit10")->setText(c->uf);
    }
}

void TFrmAnuencia::NormalizarDevedor()
{
    if (const std::optional<Contato> c = normalizarDocumento(campo("Edit4")))
        campo("Edit3")->setText(c->devedor);
}

void TFrmAnuencia::NormalizarValor()
{
    QLineEdit *valor = campo("Edit7");
    if (const std::optional<QString> normalizado = Cartas::ValorDaCarta(valor->text())) {
        valor->setText(*normalizado);
        return;
    }
    // Not a number: the field keeps what was cleaned, the log says why, and
    // the letter can still be made.
    const QString parcial = Cartas::ValorParcialmenteLimpo(valor->text());
    // The log quotes the text as typed, so this comes before the field is replaced: "1.2x" is
    // logged whole and the field then holds "12x".
    if (ambiente_.logs)
        ambiente_.logs->registrarErro(QStringLiteral("\"%1\" não é um valor válido.").arg(valor->text()));
    valor->setText(parcial);
}

void TFrmAnuencia::Button1Click()
{
    Cartas::DadosDaAnuencia d;
    d.documentoDoCredor = campo("Edit2")->text();
    d.credor = campo("Edit1")->text();
    d.endereco = campo("Edit8")->text();
    d.cidade = campo("Edit9")->text();
    d.uf = campo("Edit10")->text();
    d.documentoDoDevedor = campo("Edit4")->text();
    d.devedor = campo("Edit3")->text();
    d.especie = especie_->currentText();
    d.numero = campo("Edit5")->text();
    d.vencimento = campo("Edit6")->text();
    d.valor = campo("Edit7")->text();
    // One reading of the clock serves the letter's date, the folder, the file name and the PDF, so
    // they agree even when the preview is open past midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    const Relatorio::Documento documento = Cartas::DocumentoDaCarta(
        QStringLiteral("Carta de Anuência"), Cartas::CartaDeAnuencia(d, sessao_.pracaanue, agora.date()));
    emit cartaMontada();
    Relatorio::Visualizar(documento, *ambiente_.dialogos, this);

    const QString pasta = Cartas::PastaDaAnuencia(ambiente_.pastaPrograma, agora.date());
    // The folder has to exist before the PDF is written into it.
    CriarPasta(pasta);
    ultimaCarta_ = QDir(pasta).filePath(Cartas::NomeDaAnuencia(d.numero, agora));
    Relatorio::GerarPdfDoRelatorio(documento, ultimaCarta_, agora);

    if (!assinar_->isChecked())
        return;
    // The signing window is given a path and not the document, so the file is checked on disk
    // first.
    if (!QFileInfo::exists(ultimaCarta_)) {
        ambiente_.dialogos->aviso(QStringLiteral("Arquivo não encontrado para assinar."));
        return;
    }
    TfrmAssinLote lote(ambiente_.configuracao.bancoCertificados, *ambiente_.dialogos, this);
    lote.arquivo = ultimaCarta_;
    // Emitted before exec(), which returns only once the window closes. The window lives on the
    // stack, so a receiver must not keep the pointer after this method ends.
    emit assinaturaAberta(&lote);
    lote.exec();
    // Opens the day's folder whatever the outcome of the signing window, as the result of exec()
    // is not looked at. Without the box ticked, the method has returned before this.
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}
