/*
 * Keeps the interest description of each title line in two halves, together with a copy of the
 * last one saved. Saving splits the text and reading joins it again, both through the same check
 * of the line number. Clearing the lines leaves the last copy alone, so it can still be offered
 * for the next request.
 */
#include "reports/core/descricoes_de_juros.h"

#include "entry/core/campos_requerimento.h"

#include <stdexcept>

namespace {

std::size_t posicao(int linha)
{
    if (linha < 1 || linha > NumeroDeLinhas)
        throw std::out_of_range("title line outside 1 to 7");
    return std::size_t(linha - 1);
}

} // namespace

QString DescricoesDeJuros::texto(int linha) const
{
    const std::size_t i = posicao(linha);
    return primeiraMetade[i] + segundaMetade[i];
}

void DescricoesDeJuros::guardar(int linha, const QString &texto)
{
    const std::size_t i = posicao(linha);
    // A text of 300 characters is kept as 255 and 45; one of 600 as 255 and 255, with the last 90
    // dropped. Up to 255 characters, the second half is empty.
    primeiraMetade[i] = texto.left(Metade);
    segundaMetade[i] = texto.mid(Metade, Metade);
    // Copied from the halves already cut, so anterior() returns exactly what texto() gives for
    // this line.
    descant = primeiraMetade[i];
    descant2 = segundaMetade[i];
}

void DescricoesDeJuros::limparLinhas()
{
    primeiraMetade.fill(QString());
    segundaMetade.fill(QString());
}
