#pragma once

#include "cartas/core/carta.h"

#include <QDateTime>

// The consent letter for the cancellation of a protest (carta de anuência).
namespace Cartas {

struct DadosDaAnuencia {
    QString documentoDoCredor; // as the field holds it, normalised
    QString credor;
    QString endereco;
    QString cidade;
    QString uf;
    QString documentoDoDevedor;
    QString devedor;
    QString especie; // the kind list's text: code, blanks, description
    QString numero;
    QString vencimento; // dd/mm/yyyy as typed
    QString valor;      // as the field holds it
};

QList<Paragrafo> CartaDeAnuencia(const DadosDaAnuencia &d, const QString &praca, const QDate &hoje);

// The heading lines every letter to the protest office starts with.
QList<Paragrafo> CabecalhoAoTabelionato(const QString &praca);

// <pasta do programa>/Arquivos/Anuencia/ddMMyyyy
QString PastaDaAnuencia(const QString &pastaPrograma, const QDate &hoje);
// "Anuencia" + ddMMyyyy + hhmmsszzz + "_" + the title number without
// accents, signs and blanks + ".PDF"
QString NomeDaAnuencia(const QString &numero, const QDateTime &agora);

} // namespace Cartas
