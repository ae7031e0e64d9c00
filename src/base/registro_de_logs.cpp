#include "base/registro_de_logs.h"

RegistroDeLogs::RegistroDeLogs(QObject *parent) : QObject(parent) {}

void RegistroDeLogs::registrarErro(const QString &mensagem)
{
    erros_.append(mensagem);
    emit mudou();
}

void RegistroDeLogs::registrarSql(const QString &texto)
{
    sql_.append(texto);
    emit mudou();
}
