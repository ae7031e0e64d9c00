/*
 * Keeps two lists of messages behind one mutex; readers get a copy taken under the lock.
 */
#include "base/registro_de_logs.h"

RegistroDeLogs::RegistroDeLogs(QObject *parent) : QObject(parent) {}

QStringList RegistroDeLogs::erros() const
{
    const QMutexLocker trava(&trava_);
    return erros_;
}

QStringList RegistroDeLogs::sql() const
{
    const QMutexLocker trava(&trava_);
    return sql_;
}

void RegistroDeLogs::registrarErro(const QString &mensagem)
{
    {
        const QMutexLocker trava(&trava_);
        erros_.append(mensagem);
    }
    // Emitted after the lock is released: a directly connected slot may call erros(), and this
    // mutex is not recursive.
    emit mudou();
}

void RegistroDeLogs::registrarSql(const QString &texto)
{
    {
        const QMutexLocker trava(&trava_);
        sql_.append(texto);
    }
    emit mudou();
}
