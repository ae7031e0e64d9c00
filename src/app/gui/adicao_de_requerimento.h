#pragma once

#include "base/ambiente.h"
#include "sessao/sessao.h"
#include "entry/core/requerimento.h"
#include "remessa/core/conversao.h"
#include "remessa/core/verificacao_do_requerimento.h"
#include "reports/core/descricoes_de_juros.h"

#include <functional>
#include <optional>

class AgendaDeDevedores;
class FormularioDeEntrada;

// The road of a checked request into the file, which the add button and the
// spreadsheet import share: the hyphen runs, the parties saved in the address
// book, the titles added to the file (within its 9 997 records), the
// declarations and interest explanations the account asks for and the
// request form, printed or only written as PDF. When a step fails the titles
// leave the file again and the answer is the reason; nothing else changes.
struct PedidoDeAdicao {
    Requerimento &requerimento;
    const Remessa::EstadoDaEntrada &estado;
    const DescricoesDeJuros &descricoes;
    int tipoDoRequerimento = 1;
    bool credorEhApresentante = true;
    bool endossanteEhApresentante = true;
    bool soPdf = false;
    // Told when the address book cannot be written; the error log otherwise.
    std::function<void(const QString &)> aoFalharAgenda = {};
};
std::optional<QString> AdicionarAoArquivo(Ambiente &ambiente, Sessao &sessao, Remessa::TabelasRemessa &tabelas,
                                          AgendaDeDevedores *agenda, const PedidoDeAdicao &pedido);

// The daily limit: reached when the titles of the file and those generated
// before today reach the account's maximum.
bool LimiteDiarioAtingido(const Sessao &sessao, const Remessa::TabelasRemessa &tabelas);
QString MensagemDoLimiteDiario(const Sessao &sessao);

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
    Ambiente &ambiente_;
    Sessao &sessao_;
    Requerimento &r_;
    FormularioDeEntrada &formulario_;
    Remessa::TabelasRemessa &tabelas_;
    DescricoesDeJuros &descricoes_;
    AgendaDeDevedores *agenda_;
};
