/*
 * Reads and writes the user's remembered values through QSettings, opened anew for each call, so
 * the class itself holds no state.
 */
#include "app/core/preferencias.h"

#include <QSettings>

namespace {

QSettings armazenamento()
{
    return QSettings(QStringLiteral("Vortelan"), QStringLiteral("Vortelan"));
}

} // namespace

QString PreferenciasDoUsuario::usuarioLembrado() const
{
    return armazenamento().value(QStringLiteral("usuario")).toString();
}

void PreferenciasDoUsuario::lembrarUsuario(const QString &usuario)
{
    armazenamento().setValue(QStringLiteral("usuario"), usuario);
}

bool PreferenciasDoUsuario::avisoDoFirewallMostrado() const
{
    // A missing key reads as empty text, so the notice counts as not yet shown.
    return armazenamento().value(QStringLiteral("Aviso")).toString() == u"True";
}

void PreferenciasDoUsuario::marcarAvisoDoFirewall()
{
    armazenamento().setValue(QStringLiteral("Aviso"), QStringLiteral("True"));
}
