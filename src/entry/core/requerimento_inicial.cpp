#include "entry/core/requerimento_inicial.h"

#include "funcoes/textos.h"

#include <utility>

namespace {

using Pares = std::initializer_list<std::pair<const char *, const char *>>;

void copiar(Requerimento &r, Pares pares)
{
    for (const auto &[destino, origem] : pares)
        r.setTexto(QString::fromLatin1(destino), r.texto(QString::fromLatin1(origem)));
}

bool vazioOuMascara(const QString &texto)
{
    return texto.isEmpty() || texto == u"  .   .   /    -  " || texto == u"   .   .   -  ";
}

void tracos(Requerimento &r, const char *campo, int tamanho, bool preencher)
{
    if (preencher)
        r.setTexto(QString::fromLatin1(campo), QString(tamanho, u'-'));
}

} // namespace

void CopiarContaParaRequerimento(const Conta &conta, Requerimento &r)
{
    static const Pares tabela{
        {"Apresentante", "NomeApres"}, {"CNPJapre", "Cpfcnpj"},
        {"enderecoapre", "End"},       {"Bairroapre", "Bairro"},
        {"Cidadeapre", "Cidade"},      {"UFapre", "Uf"},
        {"CEPapre", "Cep"},            {"EmailApre", "Email"},
        {"Foneapre", "Tel"},           {"nacioapre", "Nacio"},
        {"estcivapre", "EstCiv"},      {"profapre", "Prof"},
        {"rgapres", "RG"},             {"maeapre", "Mae"},
        {"paiapre", "Pai"},            {"Representante", "NomeRep"},
        {"cpfrepresentante", "CpfRep"}, {"rgrepresentatnte", "RgREp"},
        {"naciorep", "NacioREp"},      {"estcivrep", "EstCivRep"},
        {"profrep", "ProfiRep"},       {"endrepresentante", "EndRep"},
        {"Bairrorep", "BairroRep"},    {"maerep", "MaeRep"},
        {"pairep", "PaiRep"},          {"banco", "banco"},
        {"agencia", "Agencia"},        {"conta", "Conta"},
        {"favorecido", "Favorecido"},
    };
    for (const auto &[campo, coluna] : tabela)
        r.setTexto(QString::fromLatin1(campo), conta.texto(QString::fromLatin1(coluna)));
    r.setTexto(QStringLiteral("pracadepag"), Funcoes::SemAcentos(conta.texto(QStringLiteral("Praca"))));
}

void CopiarApresentanteParaCredor(Requerimento &r)
{
    copiar(r, {{"Credoratual", "Apresentante"},
               {"CNPJcred", "CNPJapre"},
               {"Endecred", "enderecoapre"},
               {"Bairrocred", "Bairroapre"},
               {"cidadecred", "Cidadeapre"},
               {"ufcred", "UFapre"},
               {"cepcred", "CEPapre"},
               {"emailcred", "EmailApre"},
               {"fonecred", "Foneapre"},
               {"naciocred", "nacioapre"},
               {"estcivcred", "estcivapre"},
               {"profcred", "profapre"},
               {"maecred", "maeapre"},
               {"paicred", "paiapre"}});
}

void CopiarApresentanteParaEndossante(Requerimento &r)
{
    copiar(r, {{"cnpjcredendossante", "CNPJapre"}, {"credendossante", "Apresentante"}});
}

void PreencherTracos(Requerimento &r, bool incluirSocioDoFalido)
{
    const auto vazio = [&r](const char *campo) { return r.texto(QString::fromLatin1(campo)).isEmpty(); };
    const auto mascara = [&r](const char *campo) { return vazioOuMascara(r.texto(QString::fromLatin1(campo))); };
    tracos(r, "cnpjdev2", 43, mascara("cnpjdev2"));
    tracos(r, "devedor2", 92, vazio("devedor2"));
    tracos(r, "enddev2", 112, vazio("enddev2"));
    tracos(r, "bairrodev2", 66, vazio("bairrodev2"));
    tracos(r, "cidadedev2", 33, vazio("cidadedev2"));
    tracos(r, "ufdev2", 17, vazio("ufdev2"));
    tracos(r, "telefonedev2", 42, vazio("telefonedev2"));
    tracos(r, "cepdev2", 17, vazio("cepdev2"));
    tracos(r, "Fiadoravalista", 43, mascara("Fiadoravalista"));
    tracos(r, "cnpjfiadoravalista", 43, vazio("cnpjfiadoravalista"));
    tracos(r, "cnpjcredendossante", 43, mascara("cnpjcredendossante"));
    tracos(r, "credendossante", 92, vazio("credendossante"));
    if (incluirSocioDoFalido) {
        tracos(r, "falidonome", 92, vazio("falidonome"));
        tracos(r, "falidoend", 92, vazio("falidoend"));
    }
}

void PreencherTracosDoSolidario(Requerimento &r)
{
    for (const auto &[campo, tamanho] : std::initializer_list<std::pair<const char *, int>>{
             {"cnpjdev2", 43}, {"devedor2", 92}, {"enddev2", 112}, {"bairrodev2", 66}, {"cidadedev2", 33},
             {"ufdev2", 17}, {"telefonedev2", 42}, {"cepdev2", 17}, {"Fiadoravalista", 43}, {"cnpjfiadoravalista", 43}})
        tracos(r, campo, tamanho, true);
}

void PrepararRequerimentoInicial(const Conta &conta, Requerimento &r)
{
    r = Requerimento();
    r.setValor(QStringLiteral("Cbu"), 1);
    r.setTexto(QStringLiteral("comun"), QStringLiteral("X"));
    r.setTexto(QStringLiteral("falimentar"), QString());
    CopiarContaParaRequerimento(conta, r);
    CopiarApresentanteParaCredor(r);
    CopiarApresentanteParaEndossante(r);
    PreencherTracos(r, false);
}
