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
// Asking for a field that does not exist, or with the wrong kind, is a
// programming error and throws std::invalid_argument. Fields are named as in
// CamposDoRequerimento(), or given by their index there where speed counts.
class Requerimento {
public:
    Requerimento();

    QString texto(int campo) const;
    QDate data(int campo) const;
    std::optional<qint64> centavos(int campo) const;
    bool preenchido(int campo) const;

    QString texto(const QString &campo) const;
    void setTexto(const QString &campo, const QString &valor);

    QDate data(const QString &campo) const;
    void setData(const QString &campo, const QDate &valor);

    std::optional<qint64> centavos(const QString &campo) const;
    void setCentavos(const QString &campo, std::optional<qint64> valor);

    // Any field as a variant (QString, QDate, qint64 cents or int; null when
    // empty), for binding and grids. Setting converts to the field's kind.
    QVariant valor(const QString &campo) const;
    void setValor(const QString &campo, const QVariant &valor);

    // Not null and not an empty text.
    bool preenchido(const QString &campo) const;

private:
    static int indice(const QString &campo, std::optional<TipoCampo> tipo);
    static int verificado(int campo, std::optional<TipoCampo> tipo);

    QList<QVariant> valores_;
};
