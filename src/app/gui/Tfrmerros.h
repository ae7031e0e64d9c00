#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

class RegistroDeLogs;
class ModoDesenvolvedor;

namespace Ui {
class Tfrmerros;
}

// The error-log window: the error log and, in developer mode or after
// Shift+F12, the SQL log. It never blocks the main window and frees itself
// when closed.
class Tfrmerros : public QWidget {
    Q_OBJECT

public:
    Tfrmerros(const RegistroDeLogs &logs, const ModoDesenvolvedor &modo, QWidget *parent = nullptr);
    ~Tfrmerros() override;

    bool painelSqlVisivel() const;
    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void mostrarSql(bool mostrar);

    std::unique_ptr<Ui::Tfrmerros> ui;
    const RegistroDeLogs &logs_;
    const ModoDesenvolvedor &modo_;
    QTimer Timer1;
};
