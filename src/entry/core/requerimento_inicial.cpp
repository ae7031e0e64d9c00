/*
 * Builds the starting request record and supplies the copy steps that the entry pages repeat
 * later. Data flows from the account into the presenter fields, from there into the creditor and
 * endorser fields, and last come hyphen runs for optional fields that are still empty. The
 * creditor and endorser copies read the record and not the account, so the account must be copied
 * first.
 */
#include "entry/core/requerimento_inicial.h"

#include "funcoes/textos.h"

#include <utility>

namespace {

using Pares = std::initializer_list<std::pair<Campo, Campo>>;

// Each pair is destination first, source second. Both must be text fields, since texto and
// setTexto throw for another kind, and the value is cut to the destination's size.
void copiar(Requerimento &r, Pares pares)
{
    for (const auto &[destino, origem] : pares)
        r.setTexto(destino, r.texto(origem));
}

// A blank CNPJ or CPF mask still holds its dots, slash and hyphen, so isEmpty alone would take it
// for content. Both literals must match the masks space for space.
bool vazioOuMascara(const QString &texto)
{
    return texto.isEmpty() || texto == u"  .   .   /    -  " || texto == u"   .   .   -  ";
}

// setTexto cuts the run to the field's declared size, so a larger tamanho stores a shorter run.
void tracos(Requerimento &r, Campo campo, int tamanho, bool preencher)
{
    if (preencher)
        r.setTexto(campo, QString(tamanho, u'-'));
}

} // namespace

void CopiarContaParaRequerimento(const Conta &conta, Requerimento &r)
{
    // Record field on the left, account column on the right. Column names are handed to
    // conta.texto exactly as spelled here, uneven capitals included.
    static const std::initializer_list<std::pair<Campo, const char *>> tabela{
        {Campo::Apresentante, "NomeApres"}, {Campo::CNPJapre, "Cpfcnpj"},
        {Campo::enderecoapre, "End"},       {Campo::Bairroapre, "Bairro"},
        {Campo::Cidadeapre, "Cidade"},      {Campo::UFapre, "Uf"},
        {Campo::CEPapre, "Cep"},            {Campo::EmailApre, "Email"},
        {Campo::Foneapre, "Tel"},           {Campo::nacioapre, "Nacio"},
        {Campo::estcivapre, "EstCiv"},      {Campo::profapre, "Prof"},
        {Campo::rgapres, "RG"},             {Campo::maeapre, "Mae"},
        {Campo::paiapre, "Pai"},            {Campo::Representante, "NomeRep"},
        {Campo::cpfrepresentante, "CpfRep"}, {Campo::rgrepresentatnte, "RgREp"},
        {Campo::naciorep, "NacioREp"},      {Campo::estcivrep, "EstCivRep"},
        {Campo::profrep, "ProfiRep"},       {Campo::endrepresentante, "EndRep"},
        {Campo::Bairrorep, "BairroRep"},    {Campo::maerep, "MaeRep"},
        {Campo::pairep, "PaiRep"},          {Campo::banco, "banco"},
        {Campo::agencia, "Agencia"},        {Campo::conta, "Conta"},
        {Campo::favorecido, "Favorecido"},
    };
    for (const auto &[campo, coluna] : tabela)
        r.setTexto(campo, conta.texto(QString::fromLatin1(coluna)));
    // Kept out of the table because the payment place is the one value that loses its accents on
    // the way in.
    r.setTexto(Campo::pracadepag, Funcoes::SemAcentos(conta.texto(QStringLiteral("Praca"))));
}

void CopiarApresentanteParaCredor(Requerimento &r)
{
    copiar(r, {{Campo::Credoratual, Campo::Apresentante},
               {Campo::CNPJcred, Campo::CNPJapre},
               {Campo::Endecred, Campo::enderecoapre},
               {Campo::Bairrocred, Campo::Bairroapre},
               {Campo::cidadecred, Campo::Cidadeapre},
               {Campo::ufcred, Campo::UFapre},
               {Campo::cepcred, Campo::CEPapre},
               {Campo::emailcred, Campo::EmailApre},
               {Campo::fonecred, Campo::Foneapre},
               {Campo::naciocred, Campo::nacioapre},
               {Campo::estcivcred, Campo::estcivapre},
               {Campo::profcred, Campo::profapre},
               {Campo::maecred, Campo::maeapre},
               {Campo::paicred, Campo::paiapre}});
}

void CopiarApresentanteParaEndossante(Requerimento &r)
{
    copiar(r, {{Campo::cnpjcredendossante, Campo::CNPJapre}, {Campo::credendossante, Campo::Apresentante}});
}

// Existing content is kept, and a run already in place counts as content, so a second call changes
// nothing. The two partner fields are touched only when incluirSocioDoFalido is set.
void PreencherTracos(Requerimento &r, bool incluirSocioDoFalido)
{
    const auto vazio = [&r](Campo campo) { return r.texto(campo).isEmpty(); };
    const auto mascara = [&r](Campo campo) { return vazioOuMascara(r.texto(campo)); };
    tracos(r, Campo::cnpjdev2, 43, mascara(Campo::cnpjdev2));
    tracos(r, Campo::devedor2, 92, vazio(Campo::devedor2));
    tracos(r, Campo::enddev2, 112, vazio(Campo::enddev2));
    tracos(r, Campo::bairrodev2, 66, vazio(Campo::bairrodev2));
    tracos(r, Campo::cidadedev2, 33, vazio(Campo::cidadedev2));
    tracos(r, Campo::ufdev2, 17, vazio(Campo::ufdev2));
    tracos(r, Campo::telefonedev2, 42, vazio(Campo::telefonedev2));
    tracos(r, Campo::cepdev2, 17, vazio(Campo::cepdev2));
    tracos(r, Campo::Fiadoravalista, 43, mascara(Campo::Fiadoravalista));
    tracos(r, Campo::cnpjfiadoravalista, 43, vazio(Campo::cnpjfiadoravalista));
    tracos(r, Campo::cnpjcredendossante, 43, mascara(Campo::cnpjcredendossante));
    tracos(r, Campo::credendossante, 92, vazio(Campo::credendossante));
    if (incluirSocioDoFalido) {
        tracos(r, Campo::falidonome, 92, vazio(Campo::falidonome));
        tracos(r, Campo::falidoend, 92, vazio(Campo::falidoend));
    }
}

void PreencherTracosDoSolidario(Requerimento &r)
{
    // The sizes repeat those in PreencherTracos, so a change to one list must be made in the
    // other. Passing true overwrites whatever was typed.
    for (const auto &[campo, tamanho] : std::initializer_list<std::pair<Campo, int>>{
             {Campo::cnpjdev2, 43}, {Campo::devedor2, 92}, {Campo::enddev2, 112}, {Campo::bairrodev2, 66},
             {Campo::cidadedev2, 33}, {Campo::ufdev2, 17}, {Campo::telefonedev2, 42}, {Campo::cepdev2, 17},
             {Campo::Fiadoravalista, 43}, {Campo::cnpjfiadoravalista, 43}})
        tracos(r, campo, tamanho, true);
}

void PrepararRequerimentoInicial(const Conta &conta, Requerimento &r)
{
    // Starting from a new record drops all earlier data; without this, fields that no later step
    // writes would keep their old values.
    r = Requerimento();
    // Goes through setValor because the record has no typed setter for whole numbers.
    r.setValor(Campo::Cbu, 1);
    r.setTexto(Campo::comun, QStringLiteral("X"));
    r.setTexto(Campo::falimentar, QString());
    CopiarContaParaRequerimento(conta, r);
    CopiarApresentanteParaCredor(r);
    CopiarApresentanteParaEndossante(r);
    // Must come last: an endorser field left empty by the copy gets its run here, while an earlier
    // run would be overwritten by the copy.
    PreencherTracos(r, false);
}
