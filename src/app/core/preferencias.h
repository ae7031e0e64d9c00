#pragma once

#include <QString>

// The two per-user values the program remembers between runs.
class PreferenciasDoUsuario {
public:
    QString usuarioLembrado() const;
    // An empty name forgets the remembered one.
    void lembrarUsuario(const QString &usuario);

    bool avisoDoFirewallMostrado() const;
    void marcarAvisoDoFirewall();
};
