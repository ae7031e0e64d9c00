/*
 * Keeps every field as a QVariant in one list indexed by the field's enum value, with a null
 * variant standing for an empty field. Each access goes through verificado, which returns the
 * index and, for the typed accessors, throws when the field's declared kind differs. The variant
 * accessors pass no kind, and setValor hands texts, dates and money to the typed setters so that
 * cutting and null handling stay in one place.
 */
#include "entry/core/requerimento.h"

#include "funcoes/textos.h"

#include <stdexcept>

Requerimento::Requerimento() : valores_(NumeroDeCampos) {}

int Requerimento::verificado(Campo campo, std::optional<TipoCampo> tipo)
{
    const DefinicaoCampo &d = Definicao(campo);
    if (tipo && d.tipo != *tipo)
        throw std::invalid_argument("request field of another kind: " + d.nome.toStdString());
    return int(campo);
}

QString Requerimento::texto(Campo campo) const
{
    return valores_[verificado(campo, TipoCampo::Texto)].toString();
}

void Requerimento::setTexto(Campo campo, const QString &valor)
{
    valores_[verificado(campo, TipoCampo::Texto)] = Funcoes::CortarTexto(valor, Definicao(campo).tamanho);
}

QDate Requerimento::data(Campo campo) const
{
    return valores_[verificado(campo, TipoCampo::Data)].toDate();
}

void Requerimento::setData(Campo campo, const QDate &valor)
{
    valores_[verificado(campo, TipoCampo::Data)] = valor.isValid() ? QVariant(valor) : QVariant();
}

std::optional<qint64> Requerimento::centavos(Campo campo) const
{
    const QVariant &v = valores_[verificado(campo, TipoCampo::Dinheiro)];
    if (v.isNull())
        return std::nullopt;
    // Zero cents is a real amount, distinct from the nullopt of an empty field.
    return v.toLongLong();
}

void Requerimento::setCentavos(Campo campo, std::optional<qint64> valor)
{
    valores_[verificado(campo, TipoCampo::Dinheiro)] = valor ? QVariant::fromValue(*valor) : QVariant();
}

QVariant Requerimento::valor(Campo campo) const
{
    return valores_[verificado(campo, std::nullopt)];
}

void Requerimento::setValor(Campo campo, const QVariant &valor)
{
    const int i = verificado(campo, std::nullopt);
    // Null is handled before converting: toLongLong or toInt would turn it into 0 and the field
    // would count as filled.
    if (valor.isNull()) {
        valores_[i] = QVariant();
        return;
    }
    switch (Definicao(campo).tipo) {
    case TipoCampo::Texto: setTexto(campo, valor.toString()); break;
    case TipoCampo::Data: setData(campo, valor.toDate()); break;
    case TipoCampo::Dinheiro: setCentavos(campo, valor.toLongLong()); break;
    case TipoCampo::Inteiro: valores_[i] = valor.toInt(); break;
    }
}

bool Requerimento::preenchido(Campo campo) const
{
    const QVariant &v = valores_[verificado(campo, std::nullopt)];
    if (v.isNull())
        return false;
    // A variant holding an empty QString is not null, so texts need their own test.
    return v.typeId() != QMetaType::QString || !v.toString().isEmpty();
}
