#pragma once

#include "admin/core/argumentos.h"

#include <QList>
#include <QVariant>

class CifraDeCampos;

// A column of apres and the value to bind for it, already in its stored form.
struct ValorDaConta {
    QString coluna;
    QVariant valor;
};

// Turns "--Coluna valor" options into stored values. Column names are those of
// apres (letter case ignored; the row key is the server's); integers must be
// whole numbers from 0, DtMov a yyyy-MM-dd date (empty clears it) and texts
// fit their column. The password becomes its salted hash and the protected
// columns their encrypted form. Throws ErroDeUso, whose message never carries
// a protected value.
QList<ValorDaConta> ValoresDaConta(const QList<Opcao> &opcoes, const CifraDeCampos &cifra);
