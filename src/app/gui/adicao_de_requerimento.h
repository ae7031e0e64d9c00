#pragma once

#include "base/ambiente.h"
#include "sessao/sessao.h"
#include "entry/core/requerimento.h"
#include "remessa/core/conversao.h"
#include "reports/core/descricoes_de_juros.h"

class AgendaDeDevedores;
class FormularioDeEntrada;

// "Imprimir e adicionar ao arquivo": the request is checked, confirmed, its
// parties saved in the address book, its titles added to the file, its
// documents printed or written as PDF, and the form cleared for the next one.
class AdicaoDeRequerimento {
public:
    enum class Resultado { Recusado, Cancelado, Adicionado, Falhou };

    AdicaoDeRequerimento(Ambiente &ambiente, Sessao &sessao, Requerimento &requerimento, FormularioDeEntrada &formulario,
                         Remessa::TabelasRemessa &tabelas, DescricoesDeJuros &descricoes, AgendaDeDevedores *agenda);

    // `soPdf`: "Gerar solicitação em PDF e não imprimir"; `manterDevedores`:
    // "Manter dados de devedor para mais títulos".
    Resultado Button3Click(bool soPdf, bool manterDevedores);

    // The daily limit after an addition: reached when the titles of the file
    // and those generated before today reach the account's maximum.
    bool limiteAtingido() const;
    QString mensagemDoLimite() const;

private:
    void produzirDocumentos(bool soPdf);

    Ambiente &ambiente_;
    Sessao &sessao_;
    Requerimento &r_;
    FormularioDeEntrada &formulario_;
    Remessa::TabelasRemessa &tabelas_;
    DescricoesDeJuros &descricoes_;
    AgendaDeDevedores *agenda_;
};
