#include "admin/core/versoes.h"

#include "admin/core/argumentos.h"
#include "base/banco_de_dados.h"

#include <QRegularExpression>
#include <QSqlQuery>

void ValidarVersao(const QString &versao)
{
    static const QRegularExpression quatroNumeros(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){3}$"));
    if (!quatroNumeros.match(versao).hasMatch())
        throw ErroDeUso(QStringLiteral("--versao deve ter quatro números separados por pontos, como 1.0.0.1 "
                                       "(recebido \"%1\").")
                            .arg(versao));
}

bool RegistrarVersao(BancoDeDados &banco, const QString &programa, const QString &versao)
{
    if (programa.trimmed().isEmpty() || programa.size() > 45)
        throw ErroDeUso(QStringLiteral("Informe o nome do programa com --programa (até 45 caracteres)."));
    ValidarVersao(versao);

    QSqlQuery existente = banco.executar(QStringLiteral("SELECT COUNT(*) FROM progatu WHERE Programa = ?"), {programa});
    if (existente.next() && existente.value(0).toLongLong() > 0) {
        banco.executar(QStringLiteral("UPDATE progatu SET versao = ? WHERE Programa = ?"), {versao, programa});
        return false;
    }
    banco.executar(QStringLiteral("INSERT INTO progatu (Programa, versao) VALUES (?, ?)"), {programa, versao});
    return true;
}
