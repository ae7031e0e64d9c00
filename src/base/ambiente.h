#pragma once

#include "base/configuracao.h"
#include "base/modo_desenvolvedor.h"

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
};
