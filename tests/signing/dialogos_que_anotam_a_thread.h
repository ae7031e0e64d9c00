#pragma once

#include "dialogos_roteirizados.h"

#include <QList>
#include <QThread>

// Scripted dialogs that also note the thread each password was asked from:
// a dialog asked from a worker thread would hang or crash a real window.
class DialogosQueAnotamAThread : public DialogosRoteirizados {
public:
    QList<QThread *> threadsDasSenhas;

    std::optional<QString> pedirSenha(const QString &titulo, const QString &rotulo) override
    {
        threadsDasSenhas.append(QThread::currentThread());
        return DialogosRoteirizados::pedirSenha(titulo, rotulo);
    }
};
