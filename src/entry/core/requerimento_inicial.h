#pragma once

#include "sessao/contas.h"
#include "entry/core/requerimento.h"

// Copies the presenter account into the request record's presenter,
// representative and bank blocks and its payment place.
void CopiarContaParaRequerimento(const Conta &conta, Requerimento &requerimento);

// "Same data as the presenter" for the current creditor and for the endorsing
// creditor: the presenter's fields copied as they stand.
void CopiarApresentanteParaCredor(Requerimento &requerimento);
void CopiarApresentanteParaEndossante(Requerimento &requerimento);

// Unused optional fields hold runs of hyphens, which the printouts and the add
// action read as "not applicable". The partner fields of a bankruptcy protest
// are filled only when a request is added.
void PreencherTracos(Requerimento &requerimento, bool incluirSocioDoFalido);
// Unticking the second debtor: its fields and the guarantor's get their runs
// whatever they held.
void PreencherTracosDoSolidario(Requerimento &requerimento);

// The record as a session starts: ordinary protest, the account copied, the
// presenter as creditor and endorser, the hyphen runs in place.
void PrepararRequerimentoInicial(const Conta &conta, Requerimento &requerimento);
