#pragma once

#include "entry/core/campos_requerimento.h"

#include <QObject>

class CamposDaEntrada;
class PaginaCredor;
class VinculoDoRequerimento;

// The creditor page's switches: the creditor and the endorsing creditor as
// the presenter (copied and locked), the bearer copied from the presenter or
// the representative, and the person-only fields after the creditor's document.
class ControleDoCredor : public QObject {
    Q_OBJECT

public:
    ControleDoCredor(PaginaCredor &pagina, VinculoDoRequerimento &vinculo, CamposDaEntrada &campos,
                     QObject *parent = nullptr);

    // Both as the presenter, as a new session starts.
    void iniciar();

signals:
    // The creditor's document names a person (true) or a company (false).
    void tipoDePessoaDoCredor(bool pessoa);

private:
    void aplicarCredorComoApresentante();
    void aplicarEndossanteComoApresentante();
    void copiarParaPortador(bool marcado, Campo nome, Campo documento, Campo endereco);
    void pessoaOuEmpresa();

    PaginaCredor &pagina_;
    VinculoDoRequerimento &vinculo_;
    CamposDaEntrada &campos_;
};
