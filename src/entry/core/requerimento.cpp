#include "entry/core/requerimento.h"

#include "funcoes/textos.h"

#include <stdexcept>

Requerimento::Requerimento() : valores_(CamposDoRequerimento().size()) {}

int Requerimento::indice(const QString &campo, std::optional<TipoCampo> tipo) const
{
    const int i = IndiceDoCampo(campo);
    if (i < 0)
        throw std::invalid_argument("unknown request field: " + campo.toStdString());
    if (tipo && CamposDoRequerimento()[i].tipo != *tipo)
        throw std::invalid_argument("request field of another kind: " + campo.toStdString());
    return i;
}

QString Requerimento::texto(const QString &campo) const
{
    return valores_[indice(campo, TipoCampo::Texto)].toString();
}

void Requerimento::setTexto(const QString &campo, const QString &valor)
{
    const int i = indice(campo, TipoCampo::Texto);
    valores_[i] = Funcoes::CortarTexto(valor, CamposDoRequerimento()[i].tamanho);
}

QDate Requerimento::data(const QString &campo) const
{
    return valores_[indice(campo, TipoCampo::Data)].toDate();
}

void Requerimento::setData(const QString &campo, const QDate &valor)
{
    valores_[indice(campo, TipoCampo::Data)] = valor.isValid() ? QVariant(valor) : QVariant();
}

std::optional<qint64> Requerimento::centavos(const QString &campo) const
{
    const QVariant &v = valores_[indice(campo, TipoCampo::Dinheiro)];
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

void Requerimento::setCentavos(const QString &campo, std::optional<qint64> valor)
{
    valores_[indice(campo, TipoCampo::Dinheiro)] = valor ? QVariant::fromValue(*valor) : QVariant();
}

QVariant Requerimento::valor(const QString &campo) const
{
    return valores_[indice(campo, std::nullopt)];
}

void Requerimento::setValor(const QString &campo, const QVariant &valor)
{
    const int i = indice(campo, std::nullopt);
    if (valor.isNull()) {
        valores_[i] = QVariant();
        return;
    }
    switch (CamposDoRequerimento()[i].tipo) {
    case TipoCampo::Texto: setTexto(campo, valor.toString()); break;
    case TipoCampo::Data: setData(campo, valor.toDate()); break;
    case TipoCampo::Dinheiro: setCentavos(campo, valor.toLongLong()); break;
    case TipoCampo::Inteiro: valores_[i] = valor.toInt(); break;
    }
}

bool Requerimento::preenchido(const QString &campo) const
{
    const QVariant &v = valores_[indice(campo, std::nullopt)];
    if (v.isNull())
        return false;
    return v.typeId() != QMetaType::QString || !v.toString().isEmpty();
}
