/*
 * Switches the second debtor and the guarantor on the debtor page and empties the page for another
 * debtor. aplicarSolidario reads the switch from the page, changes the record directly and then
 * refreshes the controls, whereas limpar writes each field through the binding.
 */
#include "entry/gui/controle_do_devedor.h"

#include "base/falhas.h"
#include "entry/core/requerimento_inicial.h"
#include "entry/gui/campos_da_entrada.h"
#include "entry/gui/pagina_devedor.h"
#include "entry/gui/vinculo_do_requerimento.h"

namespace {

const Campo CamposDoSolidario[] = {Campo::cnpjdev2,   Campo::devedor2,
                                    Campo::enddev2,    Campo::bairrodev2,
                                    Campo::cidadedev2, Campo::ufdev2,
                                    Campo::cepdev2,    Campo::telefonedev2};

} // namespace

ControleDoDevedor::ControleDoDevedor(PaginaDevedor &pagina, VinculoDoRequerimento &vinculo, CamposDaEntrada &campos,
                                     QObject *parent)
    : QObject(parent), pagina_(pagina), vinculo_(vinculo), campos_(campos)
{
    connect(&pagina_, &PaginaDevedor::solidarioClicado, this, Protegido(this, &ControleDoDevedor::aplicarSolidario));
    connect(&pagina_, &PaginaDevedor::avalistaClicado, this,
            Protegido([this](bool marcado) { pagina_.mostrarAvalista(marcado); }));
}

void ControleDoDevedor::aplicarSolidario()
{
    const bool solidario = pagina_.solidario();
    pagina_.mostrarSolidario(solidario);
    Requerimento &r = vinculo_.requerimento();
    if (solidario) {
        // Clears the hyphen runs so that typing starts from empty fields. The guarantor's two
        // fields are not in this list and keep their content.
        for (Campo campo : CamposDoSolidario)
            r.setTexto(campo, QString());
    } else {
        PreencherTracosDoSolidario(r);
    }
    for (Campo campo : CamposDoSolidario)
        vinculo_.mostrar(campo);
    // Refreshed separately because unticking also puts runs into the guarantor's fields.
    vinculo_.mostrar(Campo::Fiadoravalista);
    vinculo_.mostrar(Campo::cnpjfiadoravalista);
}

// Leaves the listed fields empty, without hyphen runs, even though the second debtor is switched
// off.
void ControleDoDevedor::limpar()
{
    pagina_.semSolidario();
    for (Campo campo : {Campo::cnpjdev1, Campo::devedor1, Campo::enddev1, Campo::bairodev1, Campo::cidadedev1,
                        Campo::cepdev1, Campo::telefonedev1, Campo::cnpjdev2, Campo::devedor2, Campo::enddev2,
                        Campo::bairrodev2, Campo::cidadedev2, Campo::cepdev2, Campo::telefonedev2,
                        Campo::Fiadoravalista, Campo::cnpjfiadoravalista}) {
        vinculo_.definirTexto(campo, QString());
        // Coloured after the write, so a document's earlier green or red does not stay on an
        // emptied field.
        campos_.colorir(campo, CorDoCampo::Branca);
    }
}
