#pragma once

#include <QByteArray>

// A field of a record line, by its 1-based position and width as the
// layout tables give them.
inline QByteArray trecho(const QByteArray &linha, int posicao, int largura)
{
    return linha.mid(posicao - 1, largura);
}
