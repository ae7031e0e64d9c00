#pragma once

#include "entry/core/agenda_de_devedores.h"
#include "entry/core/requerimento.h"

#include <optional>

// The parties of a request that the address book remembers.
enum class Parte { Credor, Endossante, Devedor, Solidario };

// The request fields of a party; the endorsing creditor has only document and name.
struct CamposDaParte {
    Campo documento, nome;
    std::optional<Campo> endereco, bairro, cidade, uf, cep, telefone;
};
const CamposDaParte &CamposDe(Parte parte);

// Lookup: when the party's document text is in the book (exact text), the
// party's fields are overwritten from that row. Returns whether a row was found.
bool PreencherDaAgenda(AgendaDeDevedores &agenda, Parte parte, Requerimento &requerimento);

// Save after a request is added: the main debtor always, the co-debtor when
// the request has one, the creditor and the endorser unless they are the
// presenter, in that order; a party without document is skipped. Each party
// updates the row of its document, or adds one. Closes the book at the end.
void SalvarNaAgenda(AgendaDeDevedores &agenda, const Requerimento &requerimento, bool comSolidario,
                    bool credorEhApresentante, bool endossanteEhApresentante);
