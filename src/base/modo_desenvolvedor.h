#pragma once

#include <QString>

// Developer mode is the presence of "dev.dev" in the program folder, tested
// each time it matters, so creating or removing the file takes effect at once.
class ModoDesenvolvedor {
public:
    explicit ModoDesenvolvedor(const QString &pastaPrograma);
    bool ativo() const;
    // The folder whose changes may turn it on or off, for a window to watch.
    QString pasta() const;

private:
    QString marcador_;
};
