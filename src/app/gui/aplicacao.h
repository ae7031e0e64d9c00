#pragma once

#include <QApplication>
#include <functional>

class RegistroDeLogs;

// The application-wide handler: a failure that no operation handled goes to
// the error log without a dialog; a lost server connection ends the program.
class AplicacaoVortelan : public QApplication {
    Q_OBJECT

public:
    AplicacaoVortelan(int &argc, char **argv);

    void definirTratamento(RegistroDeLogs *logs, std::function<void()> aoPerderConexao);
    bool notify(QObject *receptor, QEvent *evento) override;

    // The same handling for failures caught outside event delivery.
    void tratar(std::exception_ptr falha);

private:
    RegistroDeLogs *logs_ = nullptr;
    std::function<void()> aoPerderConexao_;
};
