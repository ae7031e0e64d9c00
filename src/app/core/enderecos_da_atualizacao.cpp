/*
 * Appends three fixed relative paths to the path of the configured base address, leaving scheme
 * and host alone. No separator is added, so the base's path must already end in "/".
 */
#include "app/core/enderecos_da_atualizacao.h"

#include "base/configuracao.h"

EnderecosDaAtualizacao EnderecosDaAtualizacao::De(const Configuracao &configuracao)
{
    const QUrl base = configuracao.enderecoBase(configuracao.urlAtualizacao, QStringLiteral("atualizacao/url_base"),
                                                QStringLiteral("do servidor de atualização"));
    const auto abaixo = [&base](const QString &resto) {
        QUrl u = base;
        u.setPath(base.path() + resto);
        return u;
    };
    return {abaixo(QStringLiteral("db/Vortelan.zip")), abaixo(QStringLiteral("db/Vortelan.zip.sig")),
            abaixo(QStringLiteral("vortelan"))};
}
