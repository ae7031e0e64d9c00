#pragma once

#include "base/configuracao.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

// The throwaway MariaDB that test.sh starts for the whole run, and the
// account tool that fills it.
namespace ServidorDeTeste {

inline QString arquivoDeConfiguracao()
{
    return qEnvironmentVariable("VORTELAN_TESTE_INI");
}

// Fails the test when the run was not started by test.sh: these tests need
// the real server and never pass without it.
inline bool disponivel()
{
    if (arquivoDeConfiguracao().isEmpty()) {
        qWarning("VORTELAN_TESTE_INI is not set: run the tests through ./test.sh, which starts the test server");
        return false;
    }
    return true;
}

inline Configuracao configuracao()
{
    return Configuracao::Ler(arquivoDeConfiguracao());
}

// A login name no other test uses.
inline QString usuarioUnico(const QString &prefixo)
{
    return prefixo + u'_' + QString::number(QRandomGenerator::global()->bounded(100000000));
}

// Runs vortelan-admin with the test configuration; returns its exit code and
// leaves what it printed in `saida`.
inline int admin(const QStringList &argumentos, QString *saida = nullptr, const QByteArray &entrada = {},
                 const QString &config = arquivoDeConfiguracao())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VORTELAN_ADMIN), QStringList{QStringLiteral("--config"), config} + argumentos);
    if (!entrada.isEmpty()) {
        p.write(entrada);
        p.closeWriteChannel();
    }
    p.waitForFinished(60000);
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Creates an account; `colunas` are pairs of column name and value.
inline bool criarConta(const QString &usuario, const QString &senha, const QList<std::pair<QString, QString>> &colunas)
{
    QStringList args{QStringLiteral("conta"), QStringLiteral("criar"), QStringLiteral("--Usuario"), usuario,
                     QStringLiteral("--Senha"), senha};
    for (const auto &[coluna, valor] : colunas)
        args << QStringLiteral("--") + coluna << valor;
    QString saida;
    const int codigo = admin(args, &saida);
    if (codigo != 0)
        qWarning("vortelan-admin failed (%d): %s", codigo, qPrintable(saida));
    return codigo == 0;
}

} // namespace ServidorDeTeste
