/*
 * Builds fixed sample data for tests: an account, a request with its parties, title lines for that
 * request, and a session. Each builder returns a fresh value and keeps no shared state, so a test
 * can change its copy freely. A request comes without titles, so the caller passes it by reference
 * to the line filler once per title wanted, then overrides whatever must differ.
 */
#pragma once

#include "sessao/contas.h"
#include "sessao/sessao.h"
#include "entry/core/requerimento.h"

#include <QDate>

// A presenter account as the server gives it at login: a company of JI-PARANÁ
// with its representative and bank account.
inline Conta exemploConta()
{
    Conta c;
    // Column names here are plain ASCII, so Latin-1 conversion is enough; the accents are only in
    // the values, which QStringLiteral keeps as UTF-16.
    const auto v = [&c](const char *coluna, const QString &valor) { c.setValor(QString::fromLatin1(coluna), valor); };
    v("NomeApres", QStringLiteral("ESCRITÓRIO MODELO"));
    v("Cpfcnpj", QStringLiteral("11.222.333/0001-81"));
    v("End", QStringLiteral("AV. BRASIL, 1500"));
    v("Bairro", QStringLiteral("CENTRO"));
    v("Cidade", QStringLiteral("JI-PARANÁ"));
    v("Uf", QStringLiteral("RO"));
    v("Cep", QStringLiteral("76900000"));
    v("Email", QStringLiteral("contato@modelo.com.br"));
    v("NomeRep", QStringLiteral("MARIA REPRESENTANTE"));
    v("CpfRep", QStringLiteral("123.456.789-09"));
    v("BairroRep", QStringLiteral("BAIRRO DO REPRESENTANTE LONGO"));
    v("Conta", QStringLiteral("12345-6"));
    v("Praca", QStringLiteral("JI-PARANÁ"));
    return c;
}

// A complete request as the entry form leaves it after the checks of the add
// action: creditor, endorser, main debtor, co-debtor, protest type "Comum".
// No title line is filled; exemploLinha fills one.
inline Requerimento exemploRequerimento()
{
    Requerimento r;
    const auto t = [&r](Campo campo, const QString &valor) { r.setTexto(campo, valor); };
    t(Campo::Credoratual, QStringLiteral("COMERCIAL PARANÁ LTDA"));
    t(Campo::CNPJcred, QStringLiteral("11.222.333/0001-81"));
    t(Campo::Endecred, QStringLiteral("AV. BRASIL, 1500"));
    t(Campo::Bairrocred, QStringLiteral("CENTRO"));
    t(Campo::cidadecred, QStringLiteral("JI-PARANÁ"));
    t(Campo::ufcred, QStringLiteral("RO"));
    t(Campo::cepcred, QStringLiteral("76900000"));
    // Repeats the creditor's name and CNPJ from above, so the creditor is its own endorser; change
    // both pairs together to keep that.
    t(Campo::credendossante, QStringLiteral("COMERCIAL PARANÁ LTDA"));
    t(Campo::cnpjcredendossante, QStringLiteral("11.222.333/0001-81"));
    t(Campo::devedor1, QStringLiteral("JOAO DA SILVA"));
    // The check digits hold: weights 10 to 2 over 123456789 sum to 210, remainder 1 by 11, giving
    // 0; weights 11 to 2 then sum to 255, remainder 2, giving 9.
    t(Campo::cnpjdev1, QStringLiteral("123.456.789-09"));
    t(Campo::enddev1, QStringLiteral("RUA DAS FLORES 10"));
    t(Campo::bairodev1, QStringLiteral("JARDIM AURORA"));
    // Written without the accent, unlike the creditor's city, so an exact comparison of the two
    // finds them different.
    t(Campo::cidadedev1, QStringLiteral("JI-PARANA"));
    t(Campo::ufdev1, QStringLiteral("RO"));
    t(Campo::cepdev1, QStringLiteral("76901000"));
    t(Campo::pracadepag, QStringLiteral("JI-PARANA"));
    t(Campo::devedor2, QStringLiteral("MARIA SOUZA COMERCIO"));
    t(Campo::cnpjdev2, QStringLiteral("11.444.777/0001-61"));
    t(Campo::enddev2, QStringLiteral("RUA SETE 77"));
    t(Campo::bairrodev2, QStringLiteral("NOVA BRASILIA"));
    t(Campo::cidadedev2, QStringLiteral("CACOAL"));
    t(Campo::ufdev2, QStringLiteral("RO"));
    t(Campo::cepdev2, QStringLiteral("76960000"));
    t(Campo::comun, QStringLiteral("X"));
    return r;
}

// Fills title line `linha` completely.
inline void exemploLinha(Requerimento &r, int linha, const QString &especie, qint64 original, qint64 aProtestar,
                         const QDate &emissao = QDate(2024, 1, 5), const QDate &vencimento = QDate(2024, 2, 1))
{
    const auto n = [linha](CampoLinha c) { return CampoDaLinha(c, linha); };
    r.setTexto(n(CampoLinha::Especie), especie);
    r.setTexto(n(CampoLinha::Numero), QStringLiteral("NF%1").arg(linha));
    r.setData(n(CampoLinha::DataEmissao), emissao);
    r.setData(n(CampoLinha::Vencimento), vencimento);
    // Both amounts are whole centavos: 100000 means 1000.00.
    r.setCentavos(n(CampoLinha::ValorOriginal), original);
    r.setCentavos(n(CampoLinha::Valor), aProtestar);
    r.setTexto(n(CampoLinha::NossoNumero), QStringLiteral("NN%1").arg(linha));
    r.setTexto(n(CampoLinha::Aceite), QStringLiteral("N"));
    r.setTexto(n(CampoLinha::Endosso), QStringLiteral("M"));
    r.setTexto(n(CampoLinha::Declara), QStringLiteral("A"));
}

// A session without Codigoprinc on 5 March 2023.
inline Sessao exemploSessao()
{
    Sessao s;
    s.apresnm = QStringLiteral("Escritório Modelo");
    s.aprescod = QStringLiteral("0308");
    s.codpraca = QStringLiteral("1100122");
    s.seqnum = 41;
    s.seqarq = 1;
    // A fixed day keeps results that depend on the session date the same on every run.
    s.Dataser = QDate(2023, 3, 5);
    return s;
}
