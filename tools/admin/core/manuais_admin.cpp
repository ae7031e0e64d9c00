/*
 * Keeps the rows of manuaisolicita: adds, lists and deletes them, and supplies the demonstration's
 * own. Field checks run before the insert, so a bad value is reported as a usage mistake naming
 * its option and never reaches the server. Values are bound as parameters, not pasted into the
 * SQL.
 */
#include "admin/core/manuais_admin.h"

#include "admin/core/argumentos.h"
#include "base/banco_de_dados.h"
#include "help/core/manuais.h"

#include <QTextStream>

namespace {

// For the fields that may not be blank. Spaces alone count as missing, but the text itself is
// stored untrimmed. The length is in UTF-16 units: 255 passes and 256 is refused.
void conferir(const QString &opcao, const QString &valor)
{
    if (valor.trimmed().isEmpty())
        throw ErroDeUso(QStringLiteral("Informe --%1.").arg(opcao));
    if (valor.size() > 255)
        throw ErroDeUso(QStringLiteral("--%1 tem %2 caracteres; a coluna guarda até 255.").arg(opcao).arg(valor.size()));
}

} // namespace

qint64 AdicionarManual(BancoDeDados &banco, const QString &assunto, const QString &pchaves, const QString &url)
{
    conferir(QStringLiteral("Assunto"), assunto);
    conferir(QStringLiteral("URL"), url);
    // Pchaves may be empty, so it skips conferir and only its length is checked.
    if (pchaves.size() > 255)
        throw ErroDeUso(QStringLiteral("--Pchaves tem %1 caracteres; a coluna guarda até 255.").arg(pchaves.size()));
    const QSqlQuery q = banco.executar(
        QStringLiteral("INSERT INTO manuaisolicita (Assunto, Pchaves, URL, Visualizacoes) VALUES (?, ?, ?, 0)"),
        {assunto, pchaves, url});
    // The key the server generated for the new row.
    return q.lastInsertId().toLongLong();
}

void ListarManuais(BancoDeDados &banco, QTextStream &saida)
{
    saida << QStringLiteral("Cbu;Assunto;Pchaves;URL\n");
    for (const Manual &m : Manuais::Ler(banco))
        saida << m.cbu << u';' << m.assunto << u';' << m.pchaves << u';' << m.url << u'\n';
}

void RemoverManual(BancoDeDados &banco, qint64 cbu)
{
    // The delete itself tells whether the row existed: zero affected rows means no such Cbu, with
    // no query beforehand.
    const QSqlQuery q = banco.executar(QStringLiteral("DELETE FROM manuaisolicita WHERE Cbu = ?"), {cbu});
    if (q.numRowsAffected() == 0)
        throw ErroDeUso(QStringLiteral("Não há vídeo do manual com Cbu %1.").arg(cbu));
}

QList<Manual> ManuaisDeDemonstracao()
{
    // Cbu is 0 because these rows have no key until they are inserted.
    return {
        {0, QStringLiteral("COMO ENTRAR NO VORTELAN"), QStringLiteral("LOGIN SENHA USUARIO"), QStringLiteral("entrar")},
        {0, QStringLiteral("DIGITAR UM REQUERIMENTO"), QStringLiteral("CREDOR DEVEDOR TITULO"),
         QStringLiteral("requerimento")},
        {0, QStringLiteral("CONCLUIR O ARQUIVO DO DIA"), QStringLiteral("REMESSA ARQUIVO CONCLUIR"),
         QStringLiteral("concluir")},
        {0, QStringLiteral("CONSULTAR OS RETORNOS"), QStringLiteral("RETORNO PROTOCOLO SITUACAO"),
         QStringLiteral("retornos")},
        {0, QStringLiteral("ASSINAR DOCUMENTOS"), QStringLiteral("ASSINATURA CERTIFICADO PDF"),
         QStringLiteral("assinatura")},
        {0, QStringLiteral("CARTA DE ANUENCIA"), QStringLiteral("ANUENCIA CANCELAMENTO CARTA"),
         QStringLiteral("anuencia")},
    };
}
