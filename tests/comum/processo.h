#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTcpServer>

// Runs a program to its end and keeps what it said.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erros;

    QString tudo() const { return saida + erros; }
};

inline Execucao Executar(const QString &programa, const QStringList &argumentos, const QByteArray &entrada = {},
                         const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    Execucao e;
    if (!processo.waitForStarted()) {
        e.erros = QStringLiteral("não iniciou: ") + programa;
        return e;
    }
    processo.write(entrada);
    processo.closeWriteChannel();
    if (!processo.waitForFinished(180000)) {
        processo.kill();
        processo.waitForFinished();
        e.erros = QStringLiteral("não terminou: ") + programa;
        return e;
    }
    e.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    e.saida = QString::fromUtf8(processo.readAllStandardOutput());
    e.erros = QString::fromUtf8(processo.readAllStandardError());
    return e;
}

inline Execucao Admin(const QString &ini, const QStringList &argumentos, const QByteArray &entrada = {})
{
    return Executar(QStringLiteral(VORTELAN_ADMIN), QStringList{QStringLiteral("--config"), ini} + argumentos,
                    entrada);
}

// A port of 127.0.0.1 that nobody listens on right now.
inline quint16 PortaLivre()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

// Tests share one server with other tests: every account name is new.
inline QString NomeUnico(const QString &prefixo)
{
    return prefixo + QString::number(QRandomGenerator::global()->generate(), 36);
}
