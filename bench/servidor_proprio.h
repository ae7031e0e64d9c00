#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <cstdio>

// Runs a program to its end; true when it ended well. Its standard output
// goes to `saida` when given; on failure what it said goes to stderr.
inline bool ExecutarNoBench(const QString &programa, const QStringList &argumentos,
                            const QProcessEnvironment &ambiente, QByteArray *saida = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    p.waitForFinished(600000);
    const QByteArray tudo = p.readAllStandardOutput();
    if (saida)
        *saida = tudo;
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    std::fprintf(stderr, "%s falhou: %s%s\n", qPrintable(programa), tudo.constData(),
                 p.readAllStandardError().constData());
    return false;
}

// The MariaDB of a benchmark run (servidor-local.sh on a folder and a free
// port of its own), stopped however the run ends.
struct ServidorProprio {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    bool iniciado = false;

    bool iniciar(const QString &pasta)
    {
        QTcpServer livre;
        if (!livre.listen(QHostAddress::LocalHost, 0))
            return false;
        ambiente.insert(QStringLiteral("VORTELAN_PORTA"), QString::number(livre.serverPort()));
        livre.close();
        ambiente.insert(QStringLiteral("VORTELAN_SERVIDOR_PASTA"), pasta);
        iniciado = ExecutarNoBench(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {QStringLiteral("start")}, ambiente);
        return iniciado;
    }

    ~ServidorProprio()
    {
        if (iniciado)
            ExecutarNoBench(QStringLiteral(VORTELAN_SERVIDOR_LOCAL), {QStringLiteral("stop")}, ambiente);
    }
};
