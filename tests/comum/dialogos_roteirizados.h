#pragma once

#include "base/dialogos.h"

#include <QList>
#include <QStringList>
#include <utility>

// Dialogs answered in advance: every text shown is recorded (error messages
// also in `erros`), questions take the next scripted answer (No when none is
// left), input, password, file and folder boxes are cancelled unless a text,
// a password, a file or a folder was scripted (a box of several files takes
// every scripted file).
class DialogosRoteirizados : public Dialogos {
public:
    QStringList mostradas;
    QStringList erros;
    QList<bool> respostas;
    QStringList textos;
    QStringList arquivos;
    QStringList senhas;
    QStringList pastas;

    void informacao(const QString &texto) override { mostradas.append(texto); }
    void aviso(const QString &texto) override { mostradas.append(texto); }
    void erro(const QString &texto) override
    {
        mostradas.append(texto);
        erros.append(texto);
    }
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
    QStringList escolherArquivos(const QString &titulo, const QString &, const QString &) override
    {
        mostradas.append(titulo);
        return std::exchange(arquivos, {});
    }
    std::optional<QString> escolherOndeSalvar(const QString &titulo, const QString &, const QString &) override
    {
        mostradas.append(titulo);
        if (arquivos.isEmpty())
            return std::nullopt;
        return arquivos.takeFirst();
    }
    std::optional<QString> pedirSenha(const QString &, const QString &rotulo) override
    {
        mostradas.append(rotulo);
        if (senhas.isEmpty())
            return std::nullopt;
        return senhas.takeFirst();
    }
    std::optional<QString> escolherPasta(const QString &titulo, const QString &) override
    {
        mostradas.append(titulo);
        if (pastas.isEmpty())
            return std::nullopt;
        return pastas.takeFirst();
    }
};
