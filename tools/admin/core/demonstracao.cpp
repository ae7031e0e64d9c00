#include "admin/core/demonstracao.h"

#include "admin/core/contas_admin.h"
#include "admin/core/versoes.h"
#include "base/banco_de_dados.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {

QJsonArray contasDeDemonstracao()
{
    QFile arquivo(QStringLiteral(":/admin/demonstracao.json"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Os dados de demonstração não foram incluídos nesta compilação."));
    return QJsonDocument::fromJson(arquivo.readAll()).object().value(QStringLiteral("contas")).toArray();
}

QList<Opcao> opcoesDe(const QJsonObject &conta)
{
    QList<Opcao> opcoes;
    for (auto i = conta.begin(); i != conta.end(); ++i)
        opcoes.append({i.key(), i.value().toVariant().toString()});
    return opcoes;
}

} // namespace

QStringList SemearDemonstracao(BancoDeDados &contas, BancoDeDados &versoes, const CifraDeCampos &cifra,
                               const QString &versao)
{
    QSqlQuery quantas = contas.executar(QStringLiteral("SELECT COUNT(*) FROM apres"));
    if (quantas.next() && quantas.value(0).toLongLong() > 0)
        return {};

    QStringList logins;
    for (const QJsonValue &valor : contasDeDemonstracao()) {
        const QJsonObject conta = valor.toObject();
        CriarConta(contas, cifra, opcoesDe(conta));
        logins.append(conta.value(QStringLiteral("Usuario")).toString() + QStringLiteral(" / ")
                      + conta.value(QStringLiteral("Senha")).toString());
    }
    RegistrarVersao(versoes, QStringLiteral("Vortelan"), versao);
    return logins;
}
