#pragma once

#include "remessa/core/layout.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace Remessa {

// One row of a record table: a value per field of its layout. Numeric fields
// hold whole numbers (cents, ddmmyyyy dates, counts) or nothing; text fields
// hold exactly what the file will carry: printable ASCII within the field's
// width. The table therefore always agrees with the file written from it.
class Registro {
public:
    explicit Registro(const Layout &layout);

    const Layout &layout() const { return *layout_; }

    // qint64 for a numeric field, QString for a text field, null when empty.
    QVariant valor(int campo) const { return valores_[campo]; }
    std::optional<qint64> numero(int campo) const;
    QString texto(int campo) const;

    // Throws Erro when the number is negative or has more digits than the field.
    void setNumero(int campo, qint64 valor);
    // Stores TextoDoArquivo(valor, width).
    void setTexto(int campo, const QString &valor);
    // Sets from a variant of the field's kind (as read back from a file);
    // throws Erro when the value does not suit the field.
    void setValor(int campo, const QVariant &valor);

    bool operator==(const Registro &outro) const;

private:
    const Layout *layout_;
    QList<QVariant> valores_;
};

// The largest number a numeric field of that width holds.
qint64 MaiorNumero(int largura);

} // namespace Remessa
