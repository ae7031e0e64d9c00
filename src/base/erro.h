#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A failure the user is told about: its message is Portuguese and complete.
class Erro : public std::exception {
public:
    explicit Erro(const QString &mensagem);
    const QString &mensagem() const noexcept { return mensagem_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString mensagem_;
    QByteArray utf8_;
};
