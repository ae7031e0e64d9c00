#include "funcoes/documentos.h"

#include "digitos.h"

#include <array>
#include <span>

namespace Funcoes {

namespace {

using Interno::EhDigito;
using Interno::ValorDoDigito;

// Keeps the characters at the given 1-based ranges; used to drop the
// punctuation of a formatted number by position, whatever those characters are.
QString Trechos(const QString &texto, std::initializer_list<std::pair<int, int>> trechos)
{
    QString resultado;
    for (const auto &[inicio, fim] : trechos)
        resultado += texto.mid(inicio - 1, fim - inicio + 1);
    return resultado;
}

int DigitoVerificador(const QString &digitos, std::span<const int> pesos)
{
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i)
        soma += ValorDoDigito(digitos[static_cast<qsizetype>(i)]) * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Both checks share one shape: an empty field passes, anything else must be
// exactly the base digits followed by the two check digits.
bool ConfereDigitos(const QString &texto, std::span<const int> pesos1,
                    std::span<const int> pesos2)
{
    if (texto.trimmed().isEmpty())
        return true;
    const auto total = static_cast<qsizetype>(pesos2.size()) + 1;
    if (texto.size() != total)
        return false;
    for (QChar c : texto)
        if (!EhDigito(c))
            return false;
    const qsizetype base = total - 2;
    return ValorDoDigito(texto[base]) == DigitoVerificador(texto, pesos1)
           && ValorDoDigito(texto[base + 1]) == DigitoVerificador(texto, pesos2);
}

constexpr std::array kPesosCpf1{10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kPesosCpf2{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kPesosCnpj1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array kPesosCnpj2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

} // namespace

bool CpfValido(const QString &texto)
{
    const QString s = texto.size() > 11 ? Trechos(texto, {{1, 3}, {5, 7}, {9, 11}, {13, 14}})
                                        : texto;
    return ConfereDigitos(s, kPesosCpf1, kPesosCpf2);
}

bool CnpjValido(const QString &texto)
{
    const QString s = texto.size() > 14
                          ? Trechos(texto, {{1, 2}, {4, 6}, {8, 10}, {12, 15}, {17, 18}})
                          : texto;
    return ConfereDigitos(s, kPesosCnpj1, kPesosCnpj2);
}

} // namespace Funcoes
