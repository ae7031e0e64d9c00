#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The one way tests run a program: to its end, keeping what it said.
struct ProcessoExecutado {
    int codigo = -1; // -1: did not start, did not end, or died by a signal
    QString saida;
    QString erros;

    QString tudo() const { return saida + erros; }
};

inline ProcessoExecutado Executar(const QString &programa, const QStringList &argumentos,
                                  const QByteArray &entrada = {},
                                  const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment(),
                                  const QString &pastaDeTrabalho = {})
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(pastaDeTrabalho);
    processo.start(programa, argumentos);
    ProcessoExecutado e;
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

// What a tool (pdftotext, pdfinfo...) printed on its standard output. When
// it fails, the reason goes to the test's log and the text is empty, so that
// the comparison that follows fails.
inline QString SaidaDe(const QString &programa, const QStringList &argumentos)
{
    const ProcessoExecutado e = Executar(programa, argumentos);
    if (e.codigo != 0) {
        qWarning("%s %s falhou (%d): %s", qPrintable(programa), qPrintable(argumentos.join(u' ')), e.codigo,
                 qPrintable(e.erros));
        return {};
    }
    return e.saida;
}
