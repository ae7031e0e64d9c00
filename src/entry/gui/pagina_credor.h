#pragma once

#include "entry/core/campos_requerimento.h"

#include <QWidget>
#include <memory>

namespace Ui {
class PaginaCredor;
}

// The creditor page: the creditor with its qualification lists, the endorsing
// creditor and the bearer, each with its "same as" switch.
class PaginaCredor : public QWidget {
    Q_OBJECT

public:
    explicit PaginaCredor(QWidget *parent = nullptr);
    ~PaginaCredor() override;

    bool credorEhApresentante() const;
    bool endossanteEhApresentante() const;
    // Set by the program; no click is reported.
    void marcarCredorComoApresentante(bool marcado);
    void marcarEndossanteComoApresentante(bool marcado);

    // The text of a qualification list (nationality, marital status,
    // profession) set by the program, without reporting it as typed.
    void mostrarQualificacao(Campo campo, const QString &texto, bool editavel);
    // Mother, father and the qualification lists are asked of a person only.
    void mostrarDadosDePessoaFisica(bool visivel);
    void mostrarPortador(bool visivel);
    void focarCredor();

signals:
    void credorComoApresentanteClicado();
    void endossanteComoApresentanteClicado();
    void portadorComoApresentanteClicado(bool marcado);
    void portadorComoRepresentanteClicado(bool marcado);
    void qualificacaoDigitada(Campo campo, const QString &texto);

private:
    std::unique_ptr<Ui::PaginaCredor> ui;
};
