// The entry form's rules for the fields outside the title lines: documents
// and their colours, the creditor's person/company switch, names, addresses
// and places, and the address-book lookups.
#include "entry/gui/formulario_de_entrada.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/erro.h"
#include "sessao/sessao.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/regras_dos_campos.h"
#include "funcoes/textos.h"
#include "ui_PaginaApresentante.h"
#include "ui_PaginaCredor.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QSet>

namespace {

// Documents whose party can be looked up in the address book when the field is left. A document
// with a rule but no entry here, such as cpfport, is still normalised and coloured, without a
// lookup.
const QHash<Campo, Parte> PartesDosDocumentos{{Campo::CNPJcred, Parte::Credor},
                                               {Campo::cnpjcredendossante, Parte::Endossante},
                                               {Campo::cnpjdev1, Parte::Devedor},
                                               {Campo::cnpjdev2, Parte::Solidario}};

// Leaving one of these normalises the text and colours the field; editing it takes the colour away
// again.
const QSet<Campo> DocumentosComRegra{Campo::CNPJcred, Campo::cnpjcredendossante, Campo::cnpjdev1,
                                     Campo::cnpjdev2,  Campo::cnpjfiadoravalista, Campo::cpfport};

// These are only whitened on editing; aoSair has no document step for them.
const QSet<Campo> DocumentosSemRegra{Campo::CNPJapre, Campo::cpfrepresentante};

// The creditor's district and city are treated like names: accents go, but an empty one gets no
// default, unlike the debtors' districts and cities.
const QSet<Campo> Nomes{Campo::Credoratual, Campo::Bairrocred, Campo::cidadecred,     Campo::maecred,
                        Campo::paicred,     Campo::credendossante, Campo::devedor1, Campo::devedor2,
                        Campo::portador,    Campo::falidonome};

const QSet<Campo> Enderecos{Campo::Endecred, Campo::enddev1, Campo::enddev2, Campo::endport, Campo::falidoend};

// White is reached through the break, so the return after the switch also answers for a value
// outside the enum.
QColor corDe(FormularioDeEntrada::Cor cor)
{
    switch (cor) {
    case FormularioDeEntrada::Cor::Verde: return QColor(0x00, 0xff, 0x00);
    case FormularioDeEntrada::Cor::Vermelha: return QColor(0xff, 0x00, 0x00);
    case FormularioDeEntrada::Cor::Branca: break;
    }
    return Qt::white;
}

// A form layout knows only the labels of its own rows, so the search climbs from parent to parent
// until some layout has a label for this field. With none found, only the field itself changes.
void mostrarComRotulo(QWidget *campo, bool visivel)
{
    campo->setVisible(visivel);
    for (QWidget *pai = campo->parentWidget(); pai; pai = pai->parentWidget()) {
        if (auto *form = qobject_cast<QFormLayout *>(pai->layout())) {
            if (QWidget *rotulo = form->labelForField(campo)) {
                rotulo->setVisible(visivel);
                return;
            }
        }
    }
}

} // namespace

// The colour is remembered even when no control shows the field, since others read it as the
// result of the check. Each palette starts from the application's, so the black text of a green or
// red field does not linger once it turns white.
void FormularioDeEntrada::colorir(Campo campo, Cor cor)
{
    cores_.insert(campo, cor);
    for (QLineEdit *e : vinculo_.controles(campo)) {
        QPalette p = QApplication::palette(e);
        p.setColor(QPalette::Base, corDe(cor));
        // Black on green or red, also while the field is locked: the grey of
        // locked text cannot be read on green.
        if (cor != Cor::Branca)
            p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
    }
}

// Judges the text held by the record, so a corrected document has to be stored before this is
// called.
void FormularioDeEntrada::colorirDocumento(Campo campo)
{
    colorir(campo, DocumentoValido(vinculo_.requerimento().texto(campo)) ? Cor::Verde : Cor::Vermelha);
}

// Shows the personal fields of the creditor for a person and hides them for a company. Text that
// points to neither leaves the page as it was.
void FormularioDeEntrada::pessoaOuEmpresa(const QString &texto)
{
    auto *c = TabSheet2->ui.get();
    const TipoDePessoa tipo = PessoaDoDocumento(texto);
    if (tipo == TipoDePessoa::Indefinida)
        return;
    const bool pessoa = tipo == TipoDePessoa::Fisica;
    for (QWidget *w : std::initializer_list<QWidget *>{c->DBEdit124, c->DBEdit125, c->ComboBox14, c->ComboBox15,
                                                        c->ComboBox16})
        mostrarComRotulo(w, pessoa);
    // Hides only: a person as creditor does not bring the presenter's field back here.
    if (!pessoa)
        mostrarComRotulo(TabSheet1->ui->DBEdit_rgapres, false);
}

// An edited document loses its verdict and stays white until it is left, while the creditor's also
// switches the page between person and company as it is typed. Any other field matters only if it
// belongs to a title line, which is then refreshed.
void FormularioDeEntrada::aoAlterar(Campo campo)
{
    if (DocumentosComRegra.contains(campo) || DocumentosSemRegra.contains(campo)) {
        colorir(campo, Cor::Branca);
        if (campo == Campo::CNPJcred)
            pessoaOuEmpresa(vinculo_.requerimento().texto(campo));
        return;
    }
    if (const auto lugar = LugarDoCampo(campo))
        AtualizarLinha(lugar->linha);
}

void FormularioDeEntrada::aoEntrar(Campo campo, QLineEdit *controle)
{
    if (const auto lugar = LugarDoCampo(campo))
        entrarEmCampoDaLinha(lugar->linha, lugar->campo, controle);
}

// Applies the leaving rule of the first group the field belongs to; a field in no group is left
// alone. Results go back through the binding, so record and controls change together.
void FormularioDeEntrada::aoSair(Campo campo, QLineEdit *controle)
{
    // Dates and money have no text to read from the record; the title-line branch takes what the
    // control displays instead.
    const bool deTexto = Definicao(campo).tipo == TipoCampo::Texto;
    const QString texto = deTexto ? vinculo_.requerimento().texto(campo) : QString();
    if (DocumentosComRegra.contains(campo)) {
        sairDoDocumento(campo);
    } else if (Nomes.contains(campo)) {
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto));
    } else if (Enderecos.contains(campo)) {
        vinculo_.definirTexto(campo, Funcoes::SemAcentosEndereco(texto));
    } else if (campo == Campo::bairodev1 || campo == Campo::bairrodev2) {
        // An empty district is stored as NAO INFORMADO; a typed one only loses its accents.
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto.isEmpty() ? QStringLiteral("NAO INFORMADO") : texto));
    } else if (campo == Campo::cidadedev1 || campo == Campo::cidadedev2 || campo == Campo::pracadepag) {
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto.isEmpty() ? sessao_.cidade : texto));
    } else if (campo == Campo::ufdev1 || campo == Campo::ufdev2) {
        // Only an empty state is filled in; a typed one is kept as it is.
        if (texto.isEmpty())
            vinculo_.definirTexto(campo, QStringLiteral("RO"));
    } else if (campo == Campo::cepdev1 || campo == Campo::cepdev2) {
        // Blanks alone count as empty here, so they too give way to the session's CEP.
        const bool vazio = texto.trimmed().isEmpty();
        vinculo_.definirTexto(campo, Funcoes::SemSinaisCep(vazio ? sessao_.cepcid : texto));
    } else if (const auto lugar = LugarDoCampo(campo)) {
        sairDeCampoDaLinha(lugar->linha, lugar->campo, controle->displayText());
    }
}

// The normalised text is stored first because both the colour and the address-book lookup read the
// record. The lookup is tried whatever colour the field received.
void FormularioDeEntrada::sairDoDocumento(Campo campo)
{
    const DocumentoTratado d = TratarDocumento(vinculo_.requerimento().texto(campo));
    vinculo_.definirTexto(campo, d.texto);
    colorirDocumento(campo);
    if (campo == Campo::CNPJcred)
        pessoaOuEmpresa(d.texto);
    if (const auto parte = PartesDosDocumentos.constFind(campo); parte != PartesDosDocumentos.cend())
        preencherDaAgenda(*parte);
}

// Does nothing until an address book has been handed over. A successful lookup writes straight
// into the record, so the party's controls must be shown again afterwards; a failed one is
// reported and typing goes on.
void FormularioDeEntrada::preencherDaAgenda(Parte parte)
{
    if (!agenda_)
        return;
    try {
        if (PreencherDaAgenda(*agenda_, parte, vinculo_.requerimento()))
            mostrarParte(parte);
    } catch (const Erro &e) {
        falhaNaAgenda(e.mensagem());
    }
}

void FormularioDeEntrada::falhaNaAgenda(const QString &motivo)
{
    registrarFalha(motivo);
    if (falhaDaAgendaAvisada_)
        return;
    // Set before the dialog opens, so a further failure while it is on screen is logged without a
    // second dialog.
    falhaDaAgendaAvisada_ = true;
    ambiente_.dialogos->aviso(
        QStringLiteral("A agenda de devedores (arquivo devedor.db3 na pasta do programa) não pôde ser usada: %1\n"
                       "A digitação continua sem a agenda: os dados dos devedores não serão preenchidos nem "
                       "guardados nela.")
            .arg(motivo));
}

// Document and name exist for each party; the remaining fields are optional, and those the party
// lacks are skipped.
void FormularioDeEntrada::mostrarParte(Parte parte)
{
    const CamposDaParte &c = CamposDe(parte);
    vinculo_.mostrar(c.documento);
    vinculo_.mostrar(c.nome);
    for (const std::optional<Campo> &campo : {c.endereco, c.bairro, c.cidade, c.uf, c.cep, c.telefone}) {
        if (campo)
            vinculo_.mostrar(*campo);
    }
}
