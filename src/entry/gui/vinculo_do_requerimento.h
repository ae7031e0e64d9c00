#pragma once

#include "entry/core/requerimento.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <optional>

class QLineEdit;
class QWidget;

// Ties the request record to its edit controls: a control shows its field,
// a user change posts it and shows it in the field's other controls, a value
// written by the program goes to the record (cut to the field's size) and to
// every control of the field. Controls carry the field name in their "campo"
// property; a field may have several (a title line and the judicial-debt block).
class VinculoDoRequerimento : public QObject {
    Q_OBJECT

public:
    explicit VinculoDoRequerimento(Requerimento &requerimento, QObject *parent = nullptr);

    Requerimento &requerimento() { return r_; }

    // Binds every edit below `raiz` that names its field. Throws
    // std::invalid_argument for a control naming no field.
    void ligarTodos(QWidget *raiz);
    void ligar(QLineEdit *controle, Campo campo);

    void definirTexto(Campo campo, const QString &valor);
    void definirData(Campo campo, const QDate &valor);
    void definirCentavos(Campo campo, std::optional<qint64> valor);
    // After the program changed the record another way, shows it again.
    void mostrar(Campo campo);
    void mostrarTodos();

    // What the user sees of the field: the text of its control that has the
    // focus, mask blanks included ("12/0 /    "), else the record as its
    // controls show it at rest.
    QString textoMostrado(Campo campo) const;
    // The field's controls in the order they were bound (page order).
    QList<QLineEdit *> controles(Campo campo) const { return controles_.value(campo); }
    // The control of the field that has the focus, else its first one.
    QLineEdit *controle(Campo campo) const;

signals:
    // A change typed or pasted by the user, already posted.
    void alterado(Campo campo);
    void entrou(Campo campo, QLineEdit *controle);
    // The field was left through `controle`; its value is posted and shown in
    // its resting form everywhere.
    void saiu(Campo campo, QLineEdit *controle);
    // A money text that is no value was left in a field: the conversion error.
    void valorInvalido(const QString &mensagem);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void postar(QLineEdit *controle, Campo campo);
    void exibir(QLineEdit *controle, Campo campo);
    // Shows the field in every control but the one the user is typing in.
    void mostrarNosOutros(QLineEdit *controle, Campo campo);
    QString textoEmRepouso(Campo campo, bool comFoco) const;
    TipoCampo tipo(Campo campo) const;

    Requerimento &r_;
    QHash<Campo, QList<QLineEdit *>> controles_;
    QHash<const QObject *, Campo> campos_;
};
