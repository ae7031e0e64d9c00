#pragma once

#include "app/core/dialogos.h"

#include <QList>
#include <QStringList>

// Dialogs answered in advance: every text shown is recorded, questions take
// the next scripted answer (No when none is left), input boxes are cancelled
// unless a text was scripted.
class DialogosRoteirizados : public Dialogos {
public:
    QStringList mostradas;
    QList<bool> respostas;
    QStringList textos;

    void informacao(const QString &texto) override { mostradas.append(texto); }
    void aviso(const QString &texto) override { mostradas.append(texto); }
    void erro(const QString &texto) override { mostradas.append(texto); }
    bool confirmar(const QString &texto) override
    {
        mostradas.append(texto);
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    std::optional<QString> pedirTexto(const QString &, const QString &rotulo, const QString &) override
    {
        mostradas.append(rotulo);
        if (textos.isEmpty())
            return std::nullopt;
        return textos.takeFirst();
    }
};
