#pragma once

#include "base/erro.h"

#include <QList>
#include <QString>
#include <QStringList>

// One "--nome valor" (or "--nome=valor") of the command line.
struct Opcao {
    QString nome;
    QString valor;
};

// What the tool was asked to do: the configuration file (empty when not
// given), the command words and the other options in the order they came.
struct Pedido {
    QString configuracao;
    QStringList comando;
    QList<Opcao> opcoes;
    bool ajuda = false;
};

// A mistake in the command line; the tool answers it with its usage text.
class ErroDeUso : public Erro {
public:
    using Erro::Erro;
};

// Reads the arguments after the program name. Throws ErroDeUso for an option
// without a value or given twice.
Pedido LerLinhaDeComando(const QStringList &argumentos);

// Throws ErroDeUso when an option is not one of `aceitas`.
void AceitarSomente(const QList<Opcao> &opcoes, const QStringList &aceitas);
// The value of the option `nome`; empty when it was not given.
QString ValorDe(const QList<Opcao> &opcoes, const QString &nome);
