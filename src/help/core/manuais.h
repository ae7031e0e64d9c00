#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

class BancoDeDados;
struct Configuracao;

// One video of the manual, as the server's table manuaisolicita lists it.
struct Manual {
    qint64 cbu = 0;
    QString assunto;
    QString pchaves;
    QString url; // the video's identifier, appended to the video page address
};

namespace Manuais {

// Every manual, or those whose keywords contain `palavra` (the text matches
// itself: "%", "_" and "\" in it are no wildcards), in the order of the table.
// Throws ErroDeBanco.
QList<Manual> Ler(BancoDeDados &banco, const std::optional<QString> &palavra = std::nullopt);

// `texto` as a LIKE pattern that finds it anywhere, with its wildcard
// characters escaped by "\".
QString PadraoQueContem(const QString &texto);

// The first row whose text starts with `texto`, ignoring
// case; -1 when none does.
qsizetype PrimeiraQueComeca(const QList<Manual> &manuais, QString Manual::*campo, const QString &texto);

// The address of a video's page: the configured base (https unless the file
// says http), "/videos/index.php?videos=" and the row's identifier. For the
// embedded view the identifier goes as stored; for the system's browser and
// the clipboard every double quote is "%22". Throws Erro with what the user
// reads when the base is missing or wrong, or when the identifier would lead
// elsewhere (a full address, a scheme, "..", blanks or control characters).
struct EnderecoDoVideo {
    QString naVisualizacao;
    QString noNavegador;

    static EnderecoDoVideo De(const Configuracao &configuracao, const QString &url);
};

} // namespace Manuais
