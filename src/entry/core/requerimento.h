#pragma once

#include "entry/core/campos_requerimento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The single request record being typed: creditor, debtors, protest type and
// seven title lines. Every field starts empty. Money is held in whole cents,
// dates as calendar dates; a text longer than its field is cut on storage.
// Asking for a field with the wrong kind is a programming error and throws
// std::invalid_argument.
class Requerimento {
public:
    Requerimento();

    QString texto(Campo campo) const;
    void setTexto(Campo campo, const QString &valor);

    QDate data(Campo campo) const;
    void setData(Campo campo, const QDate &valor);

    std::optional<qint64> centavos(Campo campo) const;
    void setCentavos(Campo campo, std::optional<qint64> valor);

    // Any field as a variant (QString, QDate, qint64 cents or int; null when
    // empty), for binding and grids. Setting converts to the field's kind.
    QVariant valor(Campo campo) const;
    void setValor(Campo campo, const QVariant &valor);

    // Not null and not an empty text.
    bool preenchido(Campo campo) const;

private:
    static int verificado(Campo campo, std::optional<TipoCampo> tipo);

    QList<QVariant> valores_;
};
