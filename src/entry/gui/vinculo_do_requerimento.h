#pragma once

#include "entry/core/requerimento.h"

#include <QHash>
#include <QObject>
#include <optional>

class QLineEdit;
class QWidget;

// Ties the request record to its edit controls: a control shows its field,
// a user change posts it, a value written by the program goes to the record
// (cut to the field's size) and to every control of the field. Controls carry
// the field name in their "campo" property.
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

    // What the field's first control shows, mask blanks included ("  /  /    ").
    QString textoMostrado(const QString &campo) const;
    QList<QLineEdit *> controles(const QString &campo) const { return controles_.values(campo); }
    QLineEdit *controle(const QString &campo) const { return controles_.value(campo); }

signals:
    // A change typed or pasted by the user, already posted.
    void alterado(const QString &campo);
    void entrou(const QString &campo);
    // The field was left; its value is posted and shown in its resting form.
    void saiu(const QString &campo);
    // A money text that is no value was left in a field: the conversion error.
    void valorInvalido(const QString &mensagem);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void postar(QLineEdit *controle, const QString &campo);
    void exibir(QLineEdit *controle, const QString &campo);
    TipoCampo tipo(const QString &campo) const;

    Requerimento &r_;
    QMultiHash<QString, QLineEdit *> controles_;
    QHash<const QObject *, QString> campos_;
};
