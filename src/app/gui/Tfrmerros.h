#pragma once

#include <QFileSystemWatcher>
#include <QWidget>
#include <memory>

class RegistroDeLogs;
class ModoDesenvolvedor;

namespace Ui {
class Tfrmerros;
}

// The error-log window: the error log and, in developer mode or after
// Shift+F12, the SQL log. It follows the logs as they change and the program
// folder for developer mode, never blocks the main window and frees itself
// when closed.
class Tfrmerros : public QWidget {
    Q_OBJECT

public:
    Tfrmerros(const RegistroDeLogs &logs, const ModoDesenvolvedor &modo, QWidget *parent = nullptr);
    ~Tfrmerros() override;

    bool painelSqlVisivel() const;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void mostrarSql(bool mostrar);
    void acompanharLogs();
    void acompanharModo();

    std::unique_ptr<Ui::Tfrmerros> ui;
    const RegistroDeLogs &logs_;
    const ModoDesenvolvedor &modo_;
    QFileSystemWatcher pastaDoPrograma_;
};
