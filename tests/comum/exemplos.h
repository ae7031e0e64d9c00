#pragma once

#include "sessao/sessao.h"
#include "entry/core/requerimento.h"

#include <QDate>

// A complete request as the entry form leaves it after the checks of the add
// action: creditor, endorser, main debtor, co-debtor, protest type "Comum".
// No title line is filled; exemploLinha fills one.
inline Requerimento exemploRequerimento()
{
    Requerimento r;
    const auto t = [&r](const char *campo, const QString &valor) { r.setTexto(QString::fromLatin1(campo), valor); };
    t("Credoratual", QStringLiteral("COMERCIAL PARANÁ LTDA"));
    t("CNPJcred", QStringLiteral("11.222.333/0001-81"));
    t("Endecred", QStringLiteral("AV. BRASIL, 1500"));
    t("Bairrocred", QStringLiteral("CENTRO"));
    t("cidadecred", QStringLiteral("JI-PARANÁ"));
    t("ufcred", QStringLiteral("RO"));
    t("cepcred", QStringLiteral("76900000"));
    t("credendossante", QStringLiteral("COMERCIAL PARANÁ LTDA"));
    t("cnpjcredendossante", QStringLiteral("11.222.333/0001-81"));
    t("devedor1", QStringLiteral("JOAO DA SILVA"));
    t("cnpjdev1", QStringLiteral("123.456.789-09"));
    t("enddev1", QStringLiteral("RUA DAS FLORES 10"));
    t("bairodev1", QStringLiteral("JARDIM AURORA"));
    t("cidadedev1", QStringLiteral("JI-PARANA"));
    t("ufdev1", QStringLiteral("RO"));
    t("cepdev1", QStringLiteral("76901000"));
    t("pracadepag", QStringLiteral("JI-PARANA"));
    t("devedor2", QStringLiteral("MARIA SOUZA COMERCIO"));
    t("cnpjdev2", QStringLiteral("11.444.777/0001-61"));
    t("enddev2", QStringLiteral("RUA SETE 77"));
    t("bairrodev2", QStringLiteral("NOVA BRASILIA"));
    t("cidadedev2", QStringLiteral("CACOAL"));
    t("ufdev2", QStringLiteral("RO"));
    t("cepdev2", QStringLiteral("76960000"));
    t("comun", QStringLiteral("X"));
    return r;
}

// Fills title line `linha` completely.
inline void exemploLinha(Requerimento &r, int linha, const QString &especie, qint64 original, qint64 aProtestar,
                         const QDate &emissao = QDate(2024, 1, 5), const QDate &vencimento = QDate(2024, 2, 1))
{
    const auto n = [linha](CampoLinha c) { return NomeDoCampo(c, linha); };
    r.setTexto(n(CampoLinha::Especie), especie);
    r.setTexto(n(CampoLinha::Numero), QStringLiteral("NF%1").arg(linha));
    r.setData(n(CampoLinha::DataEmissao), emissao);
    r.setData(n(CampoLinha::Vencimento), vencimento);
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
    s.Dataser = QDate(2023, 3, 5);
    return s;
}
