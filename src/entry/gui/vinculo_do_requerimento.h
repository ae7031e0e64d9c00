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

    // Binds every edit below `raiz` that names its field.
    void ligarTodos(QWidget *raiz);
    void ligar(QLineEdit *controle, const QString &campo);

    void definirTexto(const QString &campo, const QString &valor);
    void definirData(const QString &campo, const QDate &valor);
    void definirCentavos(const QString &campo, std::optional<qint64> valor);
    // After the program changed the record another way, shows it again.
    void mostrar(const QString &campo);
    void mostrarTodos();

    // What the user sees of the field: the text of its control that has the
    // focus, mask blanks included ("12/0 /    "), else the record as its
    // controls show it at rest.
    QString textoMostrado(const QString &campo) const;
    // The field's controls in the order they were bound (page order).
    QList<QLineEdit *> controles(const QString &campo) const { return controles_.value(campo); }
    // The control of the field that has the focus, else its first one.
    QLineEdit *controle(const QString &campo) const;

signals:
    // A change typed or pasted by the user, already posted.
    void alterado(const QString &campo);
    void entrou(const QString &campo, QLineEdit *controle);
    // The field was left through `controle`; its value is posted and shown in
    // its resting form everywhere.
    void saiu(const QString &campo, QLineEdit *controle);
    // A money text that is no value was left in a field: the conversion error.
    void valorInvalido(const QString &mensagem);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void postar(QLineEdit *controle, const QString &campo);
    void exibir(QLineEdit *controle, const QString &campo);
    // Shows the field in every control but the one the user is typing in.
    void mostrarNosOutros(QLineEdit *controle, const QString &campo);
    QString textoEmRepouso(const QString &campo, bool comFoco) const;
    TipoCampo tipo(const QString &campo) const;

    Requerimento &r_;
    QHash<QString, QList<QLineEdit *>> controles_;
    QHash<const QObject *, QString> campos_;
};
