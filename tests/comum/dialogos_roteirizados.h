#pragma once

#include "app/core/dialogos.h"

#include <QList>
#include <QStringList>

// Dialogs answered in advance: every text shown is recorded, questions take
// the next scripted answer (No when none is left), input and file boxes are
// cancelled unless a text or a file was scripted.
class DialogosRoteirizados : public Dialogos {
public:
    QStringList mostradas;
    QList<bool> respostas;
    QStringList textos;
    QStringList arquivos;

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
    std::optional<QString> escolherArquivo(const QString &titulo, const QString &, const QString &) override
    {
        mostradas.append(titulo);
        if (arquivos.isEmpty())
            return std::nullopt;
        return arquivos.takeFirst();
    }
};
