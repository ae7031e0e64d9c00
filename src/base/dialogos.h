#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Every message, question and input box of the program goes through this
// interface: the windows get the Qt implementation, tests a scripted one.
class Dialogos {
public:
    virtual ~Dialogos() = default;

    // A message with an "Ok" button; the caption says what kind it is.
    virtual void informacao(const QString &texto) = 0;
    virtual void aviso(const QString &texto) = 0;
    virtual void erro(const QString &texto) = 0;
    // A Yes/No question; true for "&Sim".
    virtual bool confirmar(const QString &texto) = 0;
    // A line of text; nullopt when cancelled.
    virtual std::optional<QString> pedirTexto(const QString &titulo, const QString &rotulo,
                                              const QString &padrao) = 0;
    // A file to open, starting in `pasta`; nullopt when cancelled.
    virtual std::optional<QString> escolherArquivo(const QString &titulo, const QString &pasta,
                                                   const QString &filtro) = 0;
    // One or more files to open, starting in `pasta`; empty when cancelled.
    virtual QStringList escolherArquivos(const QString &titulo, const QString &pasta, const QString &filtro) = 0;
    // Where to save a file, `sugerido` offered; nullopt when cancelled.
    virtual std::optional<QString> escolherOndeSalvar(const QString &titulo, const QString &sugerido,
                                                      const QString &filtro) = 0;
    // A password, typed hidden; nullopt when cancelled.
    virtual std::optional<QString> pedirSenha(const QString &titulo, const QString &rotulo) = 0;
    // A folder, starting in `pasta`; nullopt when cancelled.
    virtual std::optional<QString> escolherPasta(const QString &titulo, const QString &pasta) = 0;
};
