#pragma once

#include <QObject>
#include <QStringList>

// The two in-memory logs of a run: errors that reached the application
// handler, and the SQL statements of developer mode. Neither is written to
// disk; values bound to statements never reach them.
class RegistroDeLogs : public QObject {
    Q_OBJECT

public:
    explicit RegistroDeLogs(QObject *parent = nullptr);

    const QStringList &erros() const { return erros_; }
    const QStringList &sql() const { return sql_; }

    void registrarErro(const QString &mensagem);
    void registrarSql(const QString &texto);

signals:
    void mudou();

private:
    QStringList erros_{QStringLiteral("Relatorio de erros")};
    QStringList sql_{QStringLiteral("Relatorio de Sql")};
};
