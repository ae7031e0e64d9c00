#include "entry/core/requerimento.h"

#include "funcoes/textos.h"

#include <stdexcept>

Requerimento::Requerimento() : valores_(CamposDoRequerimento().size()) {}

int Requerimento::indice(const QString &campo, std::optional<TipoCampo> tipo)
{
    const int i = IndiceDoCampo(campo);
    if (i < 0)
        throw std::invalid_argument("unknown request field: " + campo.toStdString());
    return verificado(i, tipo);
}

int Requerimento::verificado(int campo, std::optional<TipoCampo> tipo)
{
    const auto &campos = CamposDoRequerimento();
    if (campo < 0 || campo >= campos.size())
        throw std::invalid_argument("request field index out of range");
    if (tipo && campos[campo].tipo != *tipo)
        throw std::invalid_argument("request field of another kind: " + campos[campo].nome.toStdString());
    return campo;
}

QString Requerimento::texto(int campo) const
{
    return valores_[verificado(campo, TipoCampo::Texto)].toString();
}

QDate Requerimento::data(int campo) const
{
    return valores_[verificado(campo, TipoCampo::Data)].toDate();
}

std::optional<qint64> Requerimento::centavos(int campo) const
{
    const QVariant &v = valores_[verificado(campo, TipoCampo::Dinheiro)];
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

bool Requerimento::preenchido(int campo) const
{
    const QVariant &v = valores_[verificado(campo, std::nullopt)];
    if (v.isNull())
        return false;
    return v.typeId() != QMetaType::QString || !v.toString().isEmpty();
}

QString Requerimento::texto(const QString &campo) const
{
    return texto(indice(campo, TipoCampo::Texto));
}

void Requerimento::setTexto(const QString &campo, const QString &valor)
{
    const int i = indice(campo, TipoCampo::Texto);
    valores_[i] = Funcoes::CortarTexto(valor, CamposDoRequerimento()[i].tamanho);
}

QDate Requerimento::data(const QString &campo) const
{
    return data(indice(campo, TipoCampo::Data));
}

void Requerimento::setData(const QString &campo, const QDate &valor)
{
    valores_[indice(campo, TipoCampo::Data)] = valor.isValid() ? QVariant(valor) : QVariant();
}

std::optional<qint64> Requerimento::centavos(const QString &campo) const
{
    return centavos(indice(campo, TipoCampo::Dinheiro));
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
    return preenchido(indice(campo, std::nullopt));
}
