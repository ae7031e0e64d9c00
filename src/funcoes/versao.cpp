#include "funcoes/versao.h"

#include "versao_config.h"

#include <QRegularExpression>

namespace Funcoes {

// The version as a mark in the executable's bytes, where the publisher finds
// it without running the program (see MarcaDeVersao).
[[gnu::used]] extern const char MarcaNoExecutavel[] = "\nvortelan-versao=" VORTELAN_VERSAO "\n";

QString VersaoDoPrograma()
{
    return QStringLiteral(VORTELAN_VERSAO);
}

QString VersaoNoExecutavel(const QByteArray &executavel)
{
    // The searched text itself is in the executable too, followed by no version.
    static const QByteArray marca = "\nvortelan-versao=";
    static const QRegularExpression versao(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){3}$"));
    for (qsizetype inicio = executavel.indexOf(marca); inicio >= 0; inicio = executavel.indexOf(marca, inicio + 1)) {
        const qsizetype depois = inicio + marca.size();
        const QString achada = QString::fromLatin1(executavel.mid(depois, executavel.indexOf('\n', depois) - depois));
        if (executavel.indexOf('\n', depois) > depois && versao.match(achada).hasMatch())
            return achada;
    }
    return QString();
}

} // namespace Funcoes
