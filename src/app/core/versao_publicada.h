#pragma once

#include <QString>

class BancoDeDados;
struct Configuracao;

// The version of the program the server publishes: the `versao` of the row
// "Vortelan" of progatu, read through a connection to the accounts database
// (the public account reads both). Empty when no version is published.
// Throws ErroDeBanco.
QString LerVersaoPublicada(BancoDeDados &banco, const Configuracao &configuracao);

// Whether the running program must give way to the published one: any
// difference of the two texts, older or newer. With no version published
// there is nothing to update to.
bool PrecisaAtualizar(const QString &propria, const QString &publicada);
