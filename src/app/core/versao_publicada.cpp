#include "app/core/versao_publicada.h"

#include "base/banco_de_dados.h"
#include "base/configuracao.h"

#include <QRegularExpression>

QString LerVersaoPublicada(BancoDeDados &banco, const Configuracao &configuracao)
{
    // The database is named by the configuration, never by a user; it still
    // has to be a plain name to stand in the statement.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!nome.match(configuracao.bancoVersoes).hasMatch()) {
        throw Erro(QStringLiteral("O nome do banco de versões (chave \"servidor/banco_versoes\") não é válido: \"%1\".")
                       .arg(configuracao.bancoVersoes));
    }
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT versao FROM `%1`.progatu WHERE Programa = ?").arg(configuracao.bancoVersoes),
        {QStringLiteral("Vortelan")});
    return q.next() ? q.value(0).toString() : QString();
}

bool PrecisaAtualizar(const QString &propria, const QString &publicada)
{
    return !publicada.isEmpty() && publicada != propria;
}
