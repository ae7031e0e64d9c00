/*
 * Keeps the ordinary and bankruptcy switches of the titles page in step with the record's two
 * marks and with the bankrupt partner's name and address fields. A change of either switch runs
 * its handler, which sets the opposite switch as well, so one click can pass through both
 * handlers. The request type comes in through aplicarTipo and is kept, because the bankruptcy
 * handler needs it to decide whether the partner is shown.
 */
#include "entry/gui/controle_dos_titulos.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/falhas.h"
#include "entry/gui/pagina_titulos.h"
#include "entry/gui/vinculo_do_requerimento.h"

#include <QLineEdit>

ControleDosTitulos::ControleDosTitulos(Ambiente &ambiente, const Sessao &sessao, PaginaTitulos &pagina,
                                       VinculoDoRequerimento &vinculo, QObject *parent)
    : QObject(parent), ambiente_(ambiente), pagina_(pagina), vinculo_(vinculo),
      linhas_(ambiente, sessao, pagina, vinculo)
{
    connect(&pagina_, &PaginaTitulos::comumMudou, this, Protegido(this, &ControleDosTitulos::aplicarComum));
    connect(&pagina_, &PaginaTitulos::falimentarMudou, this, Protegido(this, &ControleDosTitulos::aplicarFalimentar));
    connect(&pagina_, &PaginaTitulos::limparCertidaoClicado, this, Protegido(this, &ControleDosTitulos::limparCertidao));
}

void ControleDosTitulos::iniciar()
{
    // Through bankruptcy and back, so that both switches' rules run once.
    pagina_.marcarComum(false);
    pagina_.marcarFalimentar(false);
    pagina_.marcarComum(true);
}

// Interest on the lines is used for type 0 alone: types 1 and 2 both pass false.
void ControleDosTitulos::aplicarTipo(int tipo)
{
    tipo_ = tipo;
    pagina_.mostrarTipo(tipo);
    linhas_.usarJuros(tipo == 0);
}

// Writes the record only when the switch is on. Switched off, it just turns bankruptcy on and
// leaves the marks to that handler.
void ControleDosTitulos::aplicarComum()
{
    if (pagina_.comum()) {
        vinculo_.definirTexto(Campo::comun, QStringLiteral("X"));
        vinculo_.definirTexto(Campo::falimentar, QString());
        pagina_.marcarFalimentar(false);
        pagina_.mostrarSocio(false);
        // The partner's texts are emptied and not merely hidden, or an ordinary request would
        // still carry them in the record.
        for (Campo campo : {Campo::falidonome, Campo::falidoend}) {
            vinculo_.definirTexto(campo, QString());
            for (QLineEdit *e : vinculo_.controles(campo))
                e->hide();
        }
    } else {
        pagina_.marcarFalimentar(true);
    }
}

void ControleDosTitulos::aplicarFalimentar()
{
    const bool falimentar = pagina_.falimentar();
    vinculo_.definirTexto(Campo::falimentar, falimentar ? QStringLiteral("X") : QString());
    vinculo_.definirTexto(Campo::comun, falimentar ? QString() : QStringLiteral("X"));
    pagina_.marcarComum(!falimentar);
    // Bankruptcy with type 1 shows the partner; with type 2 the partner stays hidden.
    const bool mostrarSocio = falimentar && tipo_ != 2;
    pagina_.mostrarSocio(mostrarSocio);
    for (Campo campo : {Campo::falidonome, Campo::falidoend}) {
        for (QLineEdit *e : vinculo_.controles(campo))
            e->setVisible(mostrarSocio);
    }
    if (falimentar) {
        ambiente_.dialogos->informacao(QStringLiteral(
            "Atenção o protesto falimentar, deve se indicar o Nome e Endereço do representante legal da empresa, para "
            "que seja intimado pessoalmente. Neste caso deve ser apresentando fisicamente o Endereço e o Nome do "
            "representante legal para o Tabelionato."));
    }
}

void ControleDosTitulos::limparCertidao()
{
    for (Campo campo : {Campo::especie1, Campo::numero1})
        vinculo_.definirTexto(campo, QString());
    // A null date and a missing amount mean an empty field; zero cents would be a value.
    for (Campo campo : {Campo::vencimento1, Campo::dataemi1})
        vinculo_.definirData(campo, QDate());
    for (Campo campo : {Campo::valororig1, Campo::valor1, Campo::valor2, Campo::valor3, Campo::valor4})
        vinculo_.definirCentavos(campo, std::nullopt);
}
