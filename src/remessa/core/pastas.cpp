/*
 * Builds the folder paths and file names of the day's files as plain text, without touching the
 * disk. PastaDoDia extends PastaDoApresentante, and its result is what PastaArqint and
 * PastaSolicitacoes expect. Codes that become part of a path or a name are checked before they are
 * used.
 */
#include "remessa/core/pastas.h"

#include "base/erro.h"

namespace Remessa {
namespace {

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

// Accepts ASCII digits only, which QChar::isDigit would not ensure, and answers false for an empty
// text.
bool soDigitos(const QString &texto)
{
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !texto.isEmpty();
}

} // namespace

QString PastaDoApresentante(const QString &pastaPrograma, const QString &aprescod)
{
    // The code comes from the server; it must stay one plain folder name.
    if (aprescod.isEmpty() || aprescod == u"." || aprescod == u".." || aprescod.contains(u'/')
        || aprescod.contains(u'\\') || aprescod.contains(QChar(0))) {
        // A separator or ".." in the code would lead the path out of "Arquivos/", and an empty
        // code would name that folder itself.
        throw Erro(QStringLiteral("O código do apresentante \"%1\" não pode ser usado como nome de pasta.")
                       .arg(aprescod));
    }
    return comBarra(pastaPrograma) + QStringLiteral("Arquivos/") + aprescod + u'/';
}

QString PastaDoDia(const QString &pastaPrograma, const QString &aprescod, const QDate &dataser)
{
    // 5 March 2023 gives "05032023/".
    return PastaDoApresentante(pastaPrograma, aprescod) + dataser.toString(QStringLiteral("ddMMyyyy")) + u'/';
}

QString PastaArqint(const QString &pastaDoDia)
{
    return comBarra(pastaDoDia) + QStringLiteral("Arqint/");
}

QString PastaSolicitacoes(const QString &pastaDoDia)
{
    return comBarra(pastaDoDia) + QStringLiteral("Solicitacoes/");
}

QString NomeArquivoRemessa(const QString &codigoprinc, const QDate &dataser, int seqarq)
{
    // An empty code is let through because it becomes "000" below.
    if (!codigoprinc.isEmpty() && !soDigitos(codigoprinc)) {
        throw Erro(QStringLiteral("O código do apresentante principal \"%1\" deve conter apenas números.")
                       .arg(codigoprinc));
    }
    // The digit follows the two-digit year in the extension, so a single digit keeps the extension
    // at three characters.
    if (seqarq < 1 || seqarq > 9)
        throw Erro(QStringLiteral("O dígito do arquivo do dia (%1) deve ser um número de 1 a 9.").arg(seqarq));
    const QString codigo = codigoprinc.isEmpty() ? QStringLiteral("000") : codigoprinc;
    return u'B' + codigo + dataser.toString(QStringLiteral("ddMM")) + u'.' + dataser.toString(QStringLiteral("yy"))
           + QString::number(seqarq);
}

QString NomeArquivoTitulos(const QDateTime &momento, int copia)
{
    // Copy 1 has no suffix; copy 2 of 14:30:00 on 5 March 2023 gives
    // "Titulos05_03_2023_143000_2.txt".
    const QString sufixo = copia > 1 ? u'_' + QString::number(copia) : QString();
    return QStringLiteral("Titulos") + momento.toString(QStringLiteral("dd_MM_yyyy_hhmmss")) + sufixo
           + QStringLiteral(".txt");
}

} // namespace Remessa
