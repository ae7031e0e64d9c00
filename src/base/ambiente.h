#pragma once

#include "base/banco_de_dados.h"
#include "base/configuracao.h"
#include "base/modo_desenvolvedor.h"

#include <QStringList>

class Dialogos;
class RegistroDeLogs;

// What every window of a run shares: the configuration, the program folder,
// developer mode, the logs and the dialog module.
struct Ambiente {
    Configuracao configuracao;
    QString pastaPrograma;
    ModoDesenvolvedor modo;
    RegistroDeLogs *logs;
    Dialogos *dialogos;
    // The running executable and its arguments, which an update replaces and
    // starts again; empty where the program cannot update itself.
    QString executavel = {};
    QStringList argumentos = {};
};

// The accounts database with the public login, for a worker to open on its own thread.
inline ConexaoAoServidor ConexaoPublica(const Ambiente &ambiente)
{
    return {ambiente.configuracao.publica(), ambiente.configuracao.bancoContas, ambiente.logs, ambiente.modo};
}
