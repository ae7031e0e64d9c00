/*
 * Reacts to the binding's signals for each field: a change turns a document white, and leaving a
 * field normalises its text, fills in defaults or checks the document. The record behind vinculo_
 * is the source of truth, so handlers read the text from it and write the result back through
 * definirTexto. Leaving a party's document also looks it up in the address book, which writes to
 * the record directly and is then shown field by field. Address book failures are caught here and
 * end in falhaNaAgenda, so typing continues.
 */
#include "entry/gui/campos_da_entrada.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/erro.h"
#include "base/falhas.h"
#include "base/registro_de_logs.h"
#include "sessao/sessao.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/regras_dos_campos.h"
#include "entry/gui/vinculo_do_requerimento.h"
#include "funcoes/textos.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>

namespace {

// Documents listed here trigger an address book lookup on leaving; cnpjfiadoravalista and cpfport
// are only punctuated and coloured.
const QHash<Campo, Parte> PartesDosDocumentos{{Campo::CNPJcred, Parte::Credor},
                                               {Campo::cnpjcredendossante, Parte::Endossante},
                                               {Campo::cnpjdev1, Parte::Devedor},
                                               {Campo::cnpjdev2, Parte::Solidario}};

const QSet<Campo> DocumentosComRegra{Campo::CNPJcred, Campo::cnpjcredendossante, Campo::cnpjdev1,
                                     Campo::cnpjdev2,  Campo::cnpjfiadoravalista, Campo::cpfport};

// These turn white when changed, but aoSair has no branch for them, so leaving them neither
// reformats nor checks the text.
const QSet<Campo> DocumentosSemRegra{Campo::CNPJapre, Campo::cpfrepresentante};

const QSet<Campo> Nomes{Campo::Credoratual, Campo::Bairrocred, Campo::cidadecred,     Campo::maecred,
                        Campo::paicred,     Campo::credendossante, Campo::devedor1, Campo::devedor2,
                        Campo::portador,    Campo::falidonome};

const QSet<Campo> Enderecos{Campo::Endecred, Campo::enddev1, Campo::enddev2, Campo::endport, Campo::falidoend};

QColor corDe(CorDoCampo cor)
{
    switch (cor) {
    case CorDoCampo::Verde: return QColor(0x00, 0xff, 0x00);
    case CorDoCampo::Vermelha: return QColor(0xff, 0x00, 0x00);
    case CorDoCampo::Branca: break;
    }
    return Qt::white;
}

} // namespace

CamposDaEntrada::CamposDaEntrada(Ambiente &ambiente, const Sessao &sessao, VinculoDoRequerimento &vinculo,
                                 QObject *parent)
    : QObject(parent), ambiente_(ambiente), sessao_(sessao), vinculo_(vinculo)
{
    connect(&vinculo_, &VinculoDoRequerimento::alterado, this, Protegido(this, &CamposDaEntrada::aoAlterar));
    connect(&vinculo_, &VinculoDoRequerimento::saiu, this,
            Protegido([this](Campo campo, QLineEdit *) { aoSair(campo); }));
    connect(&vinculo_, &VinculoDoRequerimento::valorInvalido, this, Protegido(this, &CamposDaEntrada::registrarFalha));
}

void CamposDaEntrada::registrarFalha(const QString &mensagem)
{
    ambiente_.logs->registrarErro(mensagem);
}

void CamposDaEntrada::colorir(Campo campo, CorDoCampo cor)
{
    // The colour is recorded even if the field has no control, so cor() does not depend on the
    // widgets.
    cores_.insert(campo, cor);
    for (QLineEdit *e : vinculo_.controles(campo)) {
        // Starts from the application's palette and not the control's current one, so the black
        // text set for green or red is dropped when the field returns to white.
        QPalette p = QApplication::palette(e);
        p.setColor(QPalette::Base, corDe(cor));
        // Black on green or red, also while the field is locked: the grey of
        // locked text cannot be read on green.
        if (cor != CorDoCampo::Branca)
            p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
    }
}

void CamposDaEntrada::colorirDocumento(Campo campo)
{
    colorir(campo, DocumentoValido(vinculo_.requerimento().texto(campo)) ? CorDoCampo::Verde : CorDoCampo::Vermelha);
}

void CamposDaEntrada::aoAlterar(Campo campo)
{
    // A document being typed is neither valid nor invalid until it is left.
    if (DocumentosComRegra.contains(campo) || DocumentosSemRegra.contains(campo))
        colorir(campo, CorDoCampo::Branca);
}

void CamposDaEntrada::aoSair(Campo campo)
{
    // texto() throws for dates and money, and this slot receives every field the binding reports,
    // so the kind is checked before reading.
    const bool deTexto = Definicao(campo).tipo == TipoCampo::Texto;
    const QString texto = deTexto ? vinculo_.requerimento().texto(campo) : QString();
    if (DocumentosComRegra.contains(campo)) {
        sairDoDocumento(campo);
    } else if (Nomes.contains(campo)) {
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto));
    } else if (Enderecos.contains(campo)) {
        vinculo_.definirTexto(campo, Funcoes::SemAcentosEndereco(texto));
    } else if (campo == Campo::bairodev1 || campo == Campo::bairrodev2) {
        // The default replaces only an empty text; one made of spaces is kept as typed.
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto.isEmpty() ? QStringLiteral("NAO INFORMADO") : texto));
    } else if (campo == Campo::cidadedev1 || campo == Campo::cidadedev2 || campo == Campo::pracadepag) {
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto.isEmpty() ? sessao_.cidade : texto));
    } else if (campo == Campo::ufdev1 || campo == Campo::ufdev2) {
        // A state that was typed is left untouched; only an empty one becomes RO.
        if (texto.isEmpty())
            vinculo_.definirTexto(campo, QStringLiteral("RO"));
    } else if (campo == Campo::cepdev1 || campo == Campo::cepdev2) {
        // Trimmed before the test, unlike the city, so a CEP of blanks also takes the session's
        // code. Typed and default codes both go through SemSinaisCep.
        const bool vazio = texto.trimmed().isEmpty();
        vinculo_.definirTexto(campo, Funcoes::SemSinaisCep(vazio ? sessao_.cepcid : texto));
    }
}

void CamposDaEntrada::sairDoDocumento(Campo campo)
{
    const DocumentoTratado d = TratarDocumento(vinculo_.requerimento().texto(campo));
    // The punctuated text must be stored first, because both the colouring and the lookup read the
    // record, and the book matches the exact text. The lookup runs even when the document is
    // invalid.
    vinculo_.definirTexto(campo, d.texto);
    colorirDocumento(campo);
    if (const auto parte = PartesDosDocumentos.constFind(campo); parte != PartesDosDocumentos.cend())
        preencherDaAgenda(*parte);
}

void CamposDaEntrada::preencherDaAgenda(Parte parte)
{
    // agenda_ is null until usarAgenda supplies a book; documents are still punctuated and
    // coloured without it.
    if (!agenda_)
        return;
    try {
        // The lookup changes the record behind the controls' back, so a found row has to be shown
        // explicitly; when none is found the fields keep what was typed.
        if (PreencherDaAgenda(*agenda_, parte, vinculo_.requerimento()))
            mostrarParte(parte);
    } catch (const Erro &e) {
        falhaNaAgenda(e.mensagem());
    }
}

void CamposDaEntrada::falhaNaAgenda(const QString &motivo)
{
    registrarFalha(motivo);
    if (falhaDaAgendaAvisada_)
        return;
    // Set before the dialog opens, so another failure while it is on screen is only logged.
    // Nothing in this class resets it.
    falhaDaAgendaAvisada_ = true;
    ambiente_.dialogos->aviso(
        QStringLiteral("A agenda de devedores (arquivo devedor.db3 na pasta do programa) não pôde ser usada: %1\n"
                       "A digitação continua sem a agenda: os dados dos devedores não serão preenchidos nem "
                       "guardados nela.")
            .arg(motivo));
}

void CamposDaEntrada::mostrarParte(Parte parte)
{
    const CamposDaParte &c = CamposDe(parte);
    vinculo_.mostrar(c.documento);
    vinculo_.mostrar(c.nome);
    // The endorser has no address fields, so its optionals are empty and are skipped.
    for (const std::optional<Campo> &campo : {c.endereco, c.bairro, c.cidade, c.uf, c.cep, c.telefone}) {
        if (campo)
            vinculo_.mostrar(*campo);
    }
}
