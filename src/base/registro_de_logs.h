#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>

// The two in-memory logs of a run: errors that reached the application
// handler, and the SQL statements of developer mode. Neither is written to
// disk; values bound to statements never reach them. Workers write to them
// too: `mudou` then reaches the window thread queued.
class RegistroDeLogs : public QObject {
    Q_OBJECT

public:
    explicit RegistroDeLogs(QObject *parent = nullptr);

    QStringList erros() const;
    QStringList sql() const;

    void registrarErro(const QString &mensagem);
    void registrarSql(const QString &texto);

signals:
    void mudou();

private:
    mutable QMutex trava_;
    QStringList erros_{QStringLiteral("Relatorio de erros")};
    QStringList sql_{QStringLiteral("Relatorio de Sql")};
};
