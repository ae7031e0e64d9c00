#pragma once

#include "app/core/banco_de_dados.h"

#include <QString>

// The local address book of debtors and creditors, "devedor.db3" in the
// program folder, created empty when it is missing.
class AgendaDeDevedores {
public:
    static QString InstrucaoDeCriacao();

    AgendaDeDevedores(const QString &pastaPrograma, RegistroDeLogs *logs, const ModoDesenvolvedor *modo);

    // Connects, creating the file and its table first when the file is new.
    // Throws ErroDeBanco.
    void abrir();
    void fechar();
    BancoDeDados &banco() { return banco_; }

private:
    QString arquivo_;
    BancoDeDados banco_;
};
