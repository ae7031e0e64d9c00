/*
 * Moves the data of the four parties of a request between the record and the address book.
 * CamposDe tells which record fields belong to a party, and both directions work from that table:
 * PreencherDaAgenda looks up the party's document and fills the record, SalvarNaAgenda writes the
 * record back to the book.
 */
#include "entry/core/partes.h"

#include <array>

namespace {

// The address field answers for all six optional fields: a row of the table fills them all or
// none. The code that dereferences the others relies on this.
bool soNome(const CamposDaParte &campos)
{
    return !campos.endereco;
}

Contato contatoDe(const CamposDaParte &campos, const Requerimento &r)
{
    Contato c;
    c.cnpj = r.texto(campos.documento);
    c.devedor = r.texto(campos.nome);
    if (soNome(campos))
        return c;
    c.end = r.texto(*campos.endereco);
    c.bairro = r.texto(*campos.bairro);
    c.cidade = r.texto(*campos.cidade);
    c.uf = r.texto(*campos.uf);
    c.cep = r.texto(*campos.cep);
    c.telefone = r.texto(*campos.telefone);
    return c;
}

} // namespace

const CamposDaParte &CamposDe(Parte parte)
{
    // The numeric value of the party picks the row, so the rows must keep the order of Parte. The
    // second has no address fields, which limits it to name and document.
    static const std::array<CamposDaParte, 4> partes = {{
        {Campo::CNPJcred, Campo::Credoratual, Campo::Endecred, Campo::Bairrocred, Campo::cidadecred, Campo::ufcred,
         Campo::cepcred, Campo::fonecred},
        {Campo::cnpjcredendossante, Campo::credendossante, {}, {}, {}, {}, {}, {}},
        {Campo::cnpjdev1, Campo::devedor1, Campo::enddev1, Campo::bairodev1, Campo::cidadedev1, Campo::ufdev1,
         Campo::cepdev1, Campo::telefonedev1},
        {Campo::cnpjdev2, Campo::devedor2, Campo::enddev2, Campo::bairrodev2, Campo::cidadedev2, Campo::ufdev2,
         Campo::cepdev2, Campo::telefonedev2},
    }};
    return partes[static_cast<std::size_t>(parte)];
}

// Returns false with the record untouched when the document is empty or not in the book. On a
// match the stored texts replace what the record held, the empty ones included.
bool PreencherDaAgenda(AgendaDeDevedores &agenda, Parte parte, Requerimento &requerimento)
{
    const CamposDaParte &campos = CamposDe(parte);
    const QString documento = requerimento.texto(campos.documento);
    if (documento.isEmpty())
        return false;
    const std::optional<Contato> achado = agenda.buscar(documento);
    if (!achado)
        return false;
    requerimento.setTexto(campos.nome, achado->devedor);
    if (soNome(campos))
        return true;
    requerimento.setTexto(*campos.endereco, achado->end);
    requerimento.setTexto(*campos.bairro, achado->bairro);
    requerimento.setTexto(*campos.cidade, achado->cidade);
    requerimento.setTexto(*campos.uf, achado->uf);
    requerimento.setTexto(*campos.cep, achado->cep);
    requerimento.setTexto(*campos.telefone, achado->telefone);
    return true;
}

// The debtor is saved without a condition, the others according to the flags. When two parties
// share a document, the later save updates the row of the earlier one.
void SalvarNaAgenda(AgendaDeDevedores &agenda, const Requerimento &requerimento, bool comSolidario,
                    bool credorEhApresentante, bool endossanteEhApresentante)
{
    const auto salvar = [&](Parte parte) {
        const CamposDaParte &campos = CamposDe(parte);
        // An empty document, or the hyphen run that stands for "not applicable", names nobody.
        const QString documento = requerimento.texto(campos.documento);
        // "---" has 3 hyphens in 3 characters and is skipped; "12-3" has 1 in 4 and is saved.
        if (documento.isEmpty() || documento.count(u'-') == documento.size())
            return;
        agenda.salvar(contatoDe(campos, requerimento), soNome(campos));
    };
    salvar(Parte::Devedor);
    if (comSolidario)
        salvar(Parte::Solidario);
    if (!credorEhApresentante)
        salvar(Parte::Credor);
    if (!endossanteEhApresentante)
        salvar(Parte::Endossante);
    agenda.fechar();
}
