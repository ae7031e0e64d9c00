#include "app/core/enderecos_da_atualizacao.h"

#include "base/configuracao.h"
#include "base/erro.h"

#include <QDir>

EnderecosDaAtualizacao EnderecosDaAtualizacao::De(const Configuracao &configuracao)
{
    QString base = configuracao.urlAtualizacao;
    if (base.isEmpty()) {
        throw Erro(QStringLiteral("O endereço do servidor de atualização não está configurado (chave "
                                  "\"atualizacao/url_base\" do arquivo \"%1\").")
                       .arg(QDir::toNativeSeparators(configuracao.arquivo)));
    }
    if (!base.contains(QStringLiteral("://")))
        base = QStringLiteral("https://") + base;
    const QUrl url(base, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"https" && esquema != u"http")
        || url.hasQuery() || url.hasFragment()) {
        throw Erro(QStringLiteral("O endereço do servidor de atualização (chave \"atualizacao/url_base\" do arquivo "
                                  "\"%1\") não é um endereço https válido: \"%2\".")
                       .arg(QDir::toNativeSeparators(configuracao.arquivo), configuracao.urlAtualizacao));
    }
    QString caminho = url.path();
    if (!caminho.endsWith(u'/'))
        caminho += u'/';
    const auto abaixo = [&url, &caminho](const QString &resto) {
        QUrl u = url;
        u.setPath(caminho + resto);
        return u;
    };
    return {abaixo(QStringLiteral("db/Vortelan.zip")), abaixo(QStringLiteral("db/Vortelan.zip.sig")),
            abaixo(QStringLiteral("vortelan"))};
}
