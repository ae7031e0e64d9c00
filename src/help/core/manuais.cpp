/*
 * Reads the video rows from the database, finds a row by the start of one of its texts and builds
 * the addresses a video is opened at. A keyword passes through PadraoQueContem before it reaches
 * the LIKE in Ler, so both must agree on the backslash as escape character. The row's identifier
 * is checked before it joins the configured base, and a refusal leaves as an Erro.
 */
#include "help/core/manuais.h"

#include "base/banco_de_dados.h"
#include "base/configuracao.h"
#include "base/erro.h"

#include <QRegularExpression>

namespace Manuais {

// The text 50% becomes %50\%%, where only the outer percent signs are wildcards. An empty text
// gives %%, which matches every Pchaves that is not NULL.
QString PadraoQueContem(const QString &texto)
{
    QString escapado;
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escapado += u'\\';
        escapado += c;
    }
    return u'%' + escapado + u'%';
}

QList<Manual> Ler(BancoDeDados &banco, const std::optional<QString> &palavra)
{
    const QString colunas = QStringLiteral("SELECT Cbu, Assunto, Pchaves, URL FROM manuaisolicita");
    QSqlQuery q = palavra ? banco.executar(colunas + QStringLiteral(" WHERE Pchaves LIKE ? ESCAPE '\\\\' ORDER BY Cbu"),
                                           {PadraoQueContem(*palavra)})
                          : banco.executar(colunas + QStringLiteral(" ORDER BY Cbu"));
    QList<Manual> manuais;
    // Values are taken by position, so the order of the SELECT columns must match the order of the
    // fields in Manual.
    while (q.next())
        manuais.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return manuais;
}

qsizetype PrimeiraQueComeca(const QList<Manual> &manuais, QString Manual::*campo, const QString &texto)
{
    for (qsizetype i = 0; i < manuais.size(); ++i) {
        // Every string starts with an empty text, so that search answers 0, or -1 when the list
        // has no rows.
        if ((manuais[i].*campo).startsWith(texto, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

EnderecoDoVideo EnderecoDoVideo::De(const Configuracao &configuracao, const QString &url)
{
    const QUrl base = configuracao.enderecoBase(configuracao.urlVideos, QStringLiteral("videos/url_base"),
                                                QStringLiteral("dos vídeos do manual"));
    // The identifier only names a video on that page; anything that could
    // make it another address is refused.
    static const QRegularExpression outroEndereco(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:|^//|\\.\\.|[\\s\\\\#]|[\\x00-\\x1f\\x7f]"));
    // For example "aula-12" passes, while "aula:12" (read as a scheme), "//aula", "a..b" and "a#b"
    // throw.
    if (url.isEmpty() || outroEndereco.match(url).hasMatch()) {
        throw Erro(QStringLiteral("O vídeo \"%1\" não está no endereço dos vídeos do manual e não foi aberto. Avise o "
                                  "Tabelionato.")
                       .arg(url));
    }
    QUrl pagina = base;
    // No slash is added between the two parts, so the path of the base has to end in one.
    pagina.setPath(base.path() + QStringLiteral("videos/index.php"));
    const QString prefixo = pagina.toString() + QStringLiteral("?videos=");
    QString noNavegador = url;
    noNavegador.replace(u'"', QStringLiteral("%22"));
    return {prefixo + url, prefixo + noNavegador};
}

} // namespace Manuais
