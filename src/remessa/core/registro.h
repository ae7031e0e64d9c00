#pragma once

#include "remessa/core/layout.h"

#include <QByteArrayView>
#include <QSharedData>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace Remessa {

// One row of a record table. It keeps the record exactly as the file carries
// it, 600 bytes of printable ASCII, and beside it which fields hold a value
// and how long each text is, so the table always agrees with the file written
// from it. Copies share their bytes until one of them changes.
class Registro {
public:
    explicit Registro(const Layout &layout);

    const Layout &layout() const { return *layout_; }
    // The record's 600 bytes; empty fields as zeros or blanks.
    QByteArrayView linha() const { return {d_->imagem.data(), TamanhoDoRegistro}; }

    // qint64 for a numeric field, QString for a text field, null when empty.
    QVariant valor(int campo) const;
    std::optional<qint64> numero(int campo) const;
    QString texto(int campo) const { return QString::fromLatin1(bytes(campo)); }
    // A text field's bytes as stored, without the blanks that fill the field.
    QByteArrayView bytes(int campo) const;

    // Throws Erro when the number is negative or has more digits than the field.
    void setNumero(int campo, qint64 valor);
    // Stores the text as the file carries it (see GravarTextoDoArquivo).
    void setTexto(int campo, const QString &valor);
    // Sets from a variant of the field's kind (as read back from a file);
    // throws Erro when the value does not suit the field.
    void setValor(int campo, const QVariant &valor);

    bool operator==(const Registro &outro) const;

private:
    static constexpr int MaximoDeCampos = 40;

    void limpar(int campo);

    struct Dados : QSharedData {
        std::array<char, TamanhoDoRegistro> imagem;
        std::array<quint8, MaximoDeCampos> tamanhos{}; // length of each text
        std::array<bool, MaximoDeCampos> preenchidos{};
    };

    const Layout *layout_;
    QSharedDataPointer<Dados> d_;
};

// The largest number a numeric field of that width (0 to 18) holds.
qint64 MaiorNumero(int largura);

} // namespace Remessa
