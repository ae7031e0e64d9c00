#pragma once

#include <QObject>

class CamposDaEntrada;
class PaginaDevedor;
class VinculoDoRequerimento;

// The debtor page's switches: the co-debtor (its fields emptied when it is
// asked for, dashes when it is not) and the guarantor.
class ControleDoDevedor : public QObject {
    Q_OBJECT

public:
    ControleDoDevedor(PaginaDevedor &pagina, VinculoDoRequerimento &vinculo, CamposDaEntrada &campos,
                      QObject *parent = nullptr);

    // The two debtors and the guarantor emptied (states and payment place
    // stay), no co-debtor.
    void limpar();

private:
    void aplicarSolidario();

    PaginaDevedor &pagina_;
    VinculoDoRequerimento &vinculo_;
    CamposDaEntrada &campos_;
};
