/*
 * Ties line edits to fields of the record, in both directions. A user's edit is posted to the
 * record, copied to the other edits of the same field and then announced; values set by program go
 * to the record and are redrawn without an announcement. Focus changes pass through the event
 * filter, which switches money between its typing and resting forms and tells listeners when a
 * field is entered or left. ligar must have run for a control before any of this applies to it.
 */
#include "entry/gui/vinculo_do_requerimento.h"

#include "base/falhas.h"
#include "funcoes/datas.h"
#include "funcoes/numeros.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The width a line edit needs to show `texto` whole, frame and margins
// included: a narrower one scrolls the text and hides its first characters.
int larguraPara(const QLineEdit *controle, const QString &texto)
{
    constexpr int MargemDoTexto = 2; // the line edit's own, each side
    QStyleOptionFrame opcao;
    opcao.initFrom(controle);
    opcao.lineWidth =
        controle->hasFrame() ? controle->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, controle) : 0;
    const QMargins margens = controle->textMargins();
    // A text 80 pixels wide with no text margins asks for 80 + 4 + 1 = 85, to which the style adds
    // its frame.
    const QSize conteudo(controle->fontMetrics().horizontalAdvance(texto) + 2 * MargemDoTexto + margens.left()
                             + margens.right() + 1,
                         controle->fontMetrics().height());
    return controle->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, conteudo, controle).width();
}

// A CPF or CNPJ with its punctuation; title numbers and nosso número are shorter.
constexpr int ComprimentoLidoInteiro = 18;

// Typed letters become upper case one by one, so the text keeps its length.
QString maiusculas(const QString &texto)
{
    // Converting the whole string could lengthen it, as "ß" becomes "SS", which would upset the
    // cursor position and the length limit.
    QString t = texto;
    for (QChar &c : t)
        c = c.toUpper();
    return t;
}

} // namespace

VinculoDoRequerimento::VinculoDoRequerimento(Requerimento &requerimento, QObject *parent)
    : QObject(parent), r_(requerimento)
{
}

TipoCampo VinculoDoRequerimento::tipo(Campo campo) const
{
    return Definicao(campo).tipo;
}

// Edits without the "campo" property are left unbound. A name that matches no field throws, so a
// mistake in a form shows up when it is bound and not when data goes missing.
void VinculoDoRequerimento::ligarTodos(QWidget *raiz)
{
    for (QLineEdit *e : raiz->findChildren<QLineEdit *>()) {
        const QString nome = e->property("campo").toString();
        if (nome.isEmpty())
            continue;
        const std::optional<Campo> campo = CampoPeloNome(nome);
        if (!campo)
            throw std::invalid_argument("control bound to an unknown field: " + nome.toStdString());
        ligar(e, *campo);
    }
}

void VinculoDoRequerimento::ligar(QLineEdit *controle, Campo campo)
{
    const DefinicaoCampo &d = Definicao(campo);
    // The mask is tested before the type, so a masked text field gets its width from the mask and
    // no length limit.
    if (d.mascara == Mascara::Data) {
        controle->setInputMask(QStringLiteral("00/00/0000; "));
        controle->setMinimumWidth(larguraPara(controle, QStringLiteral("00/00/0000")));
    } else if (d.mascara == Mascara::Cep) {
        controle->setInputMask(QStringLiteral("00000000; "));
        controle->setMinimumWidth(larguraPara(controle, QStringLiteral("00000000")));
    }
    else if (d.tipo == TipoCampo::Texto) {
        // With limite 0 and tamanho 14 the edit takes 14 characters and, being within 18, is made
        // wide enough for fourteen zeros.
        const int limite = d.limite > 0 ? d.limite : d.tamanho;
        controle->setMaxLength(limite);
        // Numbers, codes and documents are read whole; longer texts take the room the page gives them.
        if (limite <= ComprimentoLidoInteiro)
            controle->setMinimumWidth(larguraPara(controle, QString(limite, u'0')));
    } else if (d.tipo == TipoCampo::Dinheiro) {
        controle->setMinimumWidth(larguraPara(controle, QStringLiteral("R$ 99.999.999,99")));
    }
    controles_[campo].append(controle);
    campos_.insert(controle, campo);
    controle->installEventFilter(this);
    // textEdited is not emitted by setText, so neither the upper-casing below nor a redraw by
    // exibir starts this handler again.
    connect(controle, &QLineEdit::textEdited, this, Protegido([this, controle, campo] {
                const QString digitado = controle->text();
                const QString alto = maiusculas(digitado);
                if (alto != digitado) {
                    // setText sends the cursor to the end; the old position is still right because
                    // the length has not changed.
                    const int cursor = controle->cursorPosition();
                    controle->setText(alto);
                    controle->setCursorPosition(cursor);
                }
                // Posted before alterado goes out, since the listeners read the record.
                postar(controle, campo);
                mostrarNosOutros(controle, campo);
                emit alterado(campo);
            }));
    exibir(controle, campo);
}

void VinculoDoRequerimento::postar(QLineEdit *controle, Campo campo)
{
    switch (tipo(campo)) {
    case TipoCampo::Texto:
        r_.setTexto(campo, controle->text());
        break;
    case TipoCampo::Data:
        // displayText keeps the blanks of the mask, which text() would drop, so the digits stay in
        // their places.
        r_.setData(campo, Funcoes::DataDeTexto(controle->displayText()));
        break;
    case TipoCampo::Dinheiro:
        // A text that is no value leaves the record as it was until the field is left.
        if (controle->text().trimmed().isEmpty())
            r_.setCentavos(campo, std::nullopt);
        else if (const auto c = Funcoes::CentavosDeTexto(controle->text()))
            r_.setCentavos(campo, c);
        break;
    case TipoCampo::Inteiro:
        // toInt gives 0 for an empty text or one that is no number.
        r_.setValor(campo, controle->text().toInt());
        break;
    }
}

QString VinculoDoRequerimento::textoEmRepouso(Campo campo, bool comFoco) const
{
    switch (tipo(campo)) {
    case TipoCampo::Texto:
        return r_.texto(campo);
    case TipoCampo::Data: {
        const QDate d = r_.data(campo);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case TipoCampo::Dinheiro: {
        // Typed without thousands points; shown as money once left.
        const auto c = r_.centavos(campo);
        if (!c)
            return {};
        // While the field has the focus the points are taken out, so 1.234,56 is shown as 1234,56.
        return comFoco ? Funcoes::TextoDeCentavos(*c).remove(u'.') : Funcoes::MoedaDeCentavos(*c);
    }
    case TipoCampo::Inteiro:
        return r_.valor(campo).toString();
    }
    return {};
}

void VinculoDoRequerimento::exibir(QLineEdit *controle, Campo campo)
{
    const QSignalBlocker bloqueio(controle);
    controle->setText(textoEmRepouso(campo, controle->hasFocus()));
}

// The edit being typed into is skipped: redrawing it would move its cursor and replace a
// half-typed amount with the last posted one.
void VinculoDoRequerimento::mostrarNosOutros(QLineEdit *controle, Campo campo)
{
    for (QLineEdit *c : controles_.value(campo)) {
        if (c != controle)
            exibir(c, campo);
    }
}

// This setter and the two below do not emit alterado; a caller that needs the line worked out
// again must ask for it.
void VinculoDoRequerimento::definirTexto(Campo campo, const QString &valor)
{
    r_.setTexto(campo, valor);
    mostrar(campo);
}

void VinculoDoRequerimento::definirData(Campo campo, const QDate &valor)
{
    r_.setData(campo, valor);
    mostrar(campo);
}

void VinculoDoRequerimento::definirCentavos(Campo campo, std::optional<qint64> valor)
{
    r_.setCentavos(campo, valor);
    mostrar(campo);
}

void VinculoDoRequerimento::mostrar(Campo campo)
{
    for (QLineEdit *c : controles_.value(campo))
        exibir(c, campo);
}

void VinculoDoRequerimento::mostrarTodos()
{
    for (auto it = controles_.cbegin(); it != controles_.cend(); ++it) {
        for (QLineEdit *c : it.value())
            exibir(c, it.key());
    }
}

// Prefers the edit with the focus, then the first one bound; gives null when the field has none.
QLineEdit *VinculoDoRequerimento::controle(Campo campo) const
{
    const QList<QLineEdit *> lista = controles_.value(campo);
    for (QLineEdit *c : lista) {
        if (c->hasFocus())
            return c;
    }
    return lista.value(0);
}

// A focused edit answers with its text as displayed, mask separators included, so an empty date is
// not an empty string here. Otherwise the text comes from the record.
QString VinculoDoRequerimento::textoMostrado(Campo campo) const
{
    for (const QLineEdit *c : controles_.value(campo)) {
        if (c->hasFocus())
            return c->displayText();
    }
    return textoEmRepouso(campo, false);
}

bool VinculoDoRequerimento::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto achado = campos_.constFind(objeto);
    // While a control is being destroyed it still sends events, but it is no longer a QLineEdit.
    auto *controle = qobject_cast<QLineEdit *>(objeto);
    if (achado == campos_.cend() || !controle)
        return QObject::eventFilter(objeto, evento);
    const Campo campo = *achado;
    switch (evento->type()) {
    case QEvent::KeyPress:
        // In money fields the decimal point key types the decimal comma.
        if (tipo(campo) == TipoCampo::Dinheiro && static_cast<QKeyEvent *>(evento)->text() == u"." &&
            !controle->isReadOnly()) {
            controle->insert(QStringLiteral(","));
            postar(controle, campo);
            mostrarNosOutros(controle, campo);
            emit alterado(campo);
            // The key is consumed, so the point itself is not typed: after 12 the field reads
            // "12,".
            return true;
        }
        break;
    case QEvent::FocusIn:
        // Redrawn before entrou, because setting the text would undo a selection made by a
        // listener.
        if (tipo(campo) == TipoCampo::Dinheiro)
            exibir(controle, campo);
        emit entrou(campo, controle);
        break;
    case QEvent::FocusOut:
        if (tipo(campo) == TipoCampo::Dinheiro) {
            const QString texto = controle->text().trimmed();
            if (!texto.isEmpty() && !Funcoes::CentavosDeTexto(texto)) {
                // The text stays for the user to correct; the record keeps its last value.
                emit valorInvalido(QStringLiteral("\"%1\" não é um valor válido.").arg(texto));
                // Leaves without emitting saiu, so the rules for leaving a field do not run on the
                // old value still in the record.
                break;
            }
            // Posted and redrawn before saiu, so listeners find the final amount in the record and
            // in every edit of the field.
            postar(controle, campo);
            mostrar(campo);
        }
        emit saiu(campo, controle);
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}
