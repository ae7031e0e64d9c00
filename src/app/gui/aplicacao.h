#pragma once

#include <QApplication>
#include <functional>

class RegistroDeLogs;

// The last net under the slots' own guards: a failure that still reaches
// event delivery goes to the application-wide handling (the error log
// without a dialog; a lost server connection ends the program).
class AplicacaoVortelan : public QApplication {
    Q_OBJECT

public:
    AplicacaoVortelan(int &argc, char **argv);

    void definirTratamento(RegistroDeLogs *logs, std::function<void()> aoPerderConexao);
    bool notify(QObject *receptor, QEvent *evento) override;
};
