/*
 * Turns the creditor page's switches into changes of the record and of the controls. The creditor
 * and endorser handlers read the switch from the page, copy the presenter or clear the fields,
 * then refresh and lock or unlock the controls. The bearer handlers receive the switch state from
 * the signal and write through the binding. A separate path follows the creditor's document and
 * reports whether it belongs to a person or a company.
 */
#include "entry/gui/controle_do_credor.h"

#include "base/falhas.h"
#include "entry/core/regras_dos_campos.h"
#include "entry/core/requerimento_inicial.h"
#include "entry/gui/campos_da_entrada.h"
#include "entry/gui/pagina_credor.h"
#include "entry/gui/vinculo_do_requerimento.h"

#include <QLineEdit>

namespace {

// The same fields that CopiarApresentanteParaCredor fills. A field added there but not here would
// be copied without being shown, locked or cleared.
const Campo CamposDoCredor[] = {
    Campo::Credoratual, Campo::CNPJcred,  Campo::Endecred,
    Campo::Bairrocred,  Campo::cidadecred, Campo::ufcred,
    Campo::cepcred,     Campo::emailcred,  Campo::fonecred,
    Campo::naciocred,   Campo::estcivcred, Campo::profcred,
    Campo::maecred,     Campo::paicred};

// Also listed above, but these need mostrarQualificacao as well, and their typed text comes back
// through qualificacaoDigitada.
const Campo Qualificacoes[] = {Campo::naciocred, Campo::estcivcred, Campo::profcred};

} // namespace

ControleDoCredor::ControleDoCredor(PaginaCredor &pagina, VinculoDoRequerimento &vinculo, CamposDaEntrada &campos,
                                   QObject *parent)
    : QObject(parent), pagina_(pagina), vinculo_(vinculo), campos_(campos)
{
    connect(&pagina_, &PaginaCredor::credorComoApresentanteClicado, this,
            Protegido(this, &ControleDoCredor::aplicarCredorComoApresentante));
    connect(&pagina_, &PaginaCredor::endossanteComoApresentanteClicado, this,
            Protegido(this, &ControleDoCredor::aplicarEndossanteComoApresentante));
    connect(&pagina_, &PaginaCredor::portadorComoApresentanteClicado, this, Protegido([this](bool marcado) {
                copiarParaPortador(marcado, Campo::Apresentante, Campo::CNPJapre, Campo::enderecoapre);
            }));
    connect(&pagina_, &PaginaCredor::portadorComoRepresentanteClicado, this, Protegido([this](bool marcado) {
                copiarParaPortador(marcado, Campo::Representante, Campo::cpfrepresentante, Campo::endrepresentante);
            }));
    connect(&pagina_, &PaginaCredor::qualificacaoDigitada, this,
            Protegido([this](Campo campo, const QString &texto) { vinculo_.definirTexto(campo, texto); }));
    // Typing the document shows or hides the person-only fields at once; the
    // document's own rules on leaving come first.
    const auto doCredor = [this](Campo campo) {
        if (campo == Campo::CNPJcred)
            pessoaOuEmpresa();
    };
    connect(&vinculo_, &VinculoDoRequerimento::alterado, this, Protegido(doCredor));
    // Qt calls direct slots in connection order. campos_ connected to this signal in its own
    // constructor, before it could be passed here, so the document is already punctuated when
    // doCredor runs.
    connect(&vinculo_, &VinculoDoRequerimento::saiu, this,
            Protegido([doCredor](Campo campo, QLineEdit *) { doCredor(campo); }));
}

void ControleDoCredor::iniciar()
{
    // Each switch is set before its handler is called, because the handler reads the page; the
    // explicit call avoids depending on a click signal.
    pagina_.marcarCredorComoApresentante(true);
    aplicarCredorComoApresentante();
    pagina_.marcarEndossanteComoApresentante(true);
    aplicarEndossanteComoApresentante();
}

void ControleDoCredor::aplicarCredorComoApresentante()
{
    const bool mesmos = pagina_.credorEhApresentante();
    Requerimento &r = vinculo_.requerimento();
    if (mesmos) {
        CopiarApresentanteParaCredor(r);
    } else {
        // Unticking clears the creditor instead of leaving the presenter's data there to be
        // edited.
        for (Campo campo : CamposDoCredor)
            r.setTexto(campo, QString());
    }
    // The copy and the clearing both write straight to the record, so each control has to be
    // refreshed here.
    for (Campo campo : CamposDoCredor) {
        vinculo_.mostrar(campo);
        for (QLineEdit *e : vinculo_.controles(campo))
            e->setEnabled(!mesmos);
    }
    for (Campo campo : Qualificacoes)
        pagina_.mostrarQualificacao(campo, r.texto(campo), !mesmos);
    campos_.colorirDocumento(Campo::CNPJcred);
}

void ControleDoCredor::aplicarEndossanteComoApresentante()
{
    const bool mesmos = pagina_.endossanteEhApresentante();
    Requerimento &r = vinculo_.requerimento();
    if (mesmos) {
        CopiarApresentanteParaEndossante(r);
    } else {
        r.setTexto(Campo::cnpjcredendossante, QString());
        r.setTexto(Campo::credendossante, QString());
    }
    // As with the creditor, the controls are refreshed after the direct writes and stay locked
    // while the switch is on.
    for (Campo campo : {Campo::cnpjcredendossante, Campo::credendossante}) {
        vinculo_.mostrar(campo);
        for (QLineEdit *e : vinculo_.controles(campo))
            e->setEnabled(!mesmos);
    }
    campos_.colorirDocumento(Campo::cnpjcredendossante);
}

void ControleDoCredor::copiarParaPortador(bool marcado, Campo nome, Campo documento, Campo endereco)
{
    const Requerimento &r = vinculo_.requerimento();
    // Unticking gives an empty text for all three fields, which clears the bearer even if it was
    // typed over.
    const auto origem = [&](Campo campo) { return marcado ? r.texto(campo) : QString(); };
    vinculo_.definirTexto(Campo::portador, origem(nome));
    vinculo_.definirTexto(Campo::cpfport, origem(documento));
    vinculo_.definirTexto(Campo::endport, origem(endereco));
    campos_.colorirDocumento(Campo::cpfport);
}

void ControleDoCredor::pessoaOuEmpresa()
{
    const TipoDePessoa tipo = PessoaDoDocumento(vinculo_.requerimento().texto(Campo::CNPJcred));
    // With neither 11 nor 14 digits the page stays as it is and no signal goes out. While a CNPJ
    // is typed, the 11th digit shows the person fields, the 12th and 13th change nothing, and the
    // 14th hides them.
    if (tipo == TipoDePessoa::Indefinida)
        return;
    const bool pessoa = tipo == TipoDePessoa::Fisica;
    pagina_.mostrarDadosDePessoaFisica(pessoa);
    emit tipoDePessoaDoCredor(pessoa);
}
