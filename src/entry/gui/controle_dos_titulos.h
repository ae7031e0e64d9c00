#pragma once

#include "entry/gui/linhas_da_entrada.h"

#include <QObject>

struct Ambiente;
struct Sessao;
class PaginaTitulos;
class VinculoDoRequerimento;

// The titles page: the request type as the page shows it, the ordinary or
// bankruptcy protest (with the bankrupt's partner), the judicial-debt block's
// clear, and the title lines.
class ControleDosTitulos : public QObject {
    Q_OBJECT

public:
    ControleDosTitulos(Ambiente &ambiente, const Sessao &sessao, PaginaTitulos &pagina,
                       VinculoDoRequerimento &vinculo, QObject *parent = nullptr);

    // Ordinary protest, as a new session starts.
    void iniciar();
    int tipo() const { return tipo_; }
    // The page and the lines for the request type (0 ordinary, 1 agreement, 2 judicial debt).
    void aplicarTipo(int tipo);
    LinhasDaEntrada &linhas() { return linhas_; }
    const LinhasDaEntrada &linhas() const { return linhas_; }

private:
    void aplicarComum();
    void aplicarFalimentar();
    void limparCertidao();

    Ambiente &ambiente_;
    PaginaTitulos &pagina_;
    VinculoDoRequerimento &vinculo_;
    LinhasDaEntrada linhas_;
    int tipo_ = 1;
};
