#pragma once

#include <QString>

class BancoDeDados;

// Publishes `versao` (four numbers joined by dots) as the current version of
// `programa` in progatu: updates its row, or adds it when there is none.
// Returns true when the row was added.
// Throws ErroDeUso unless `versao` is four numbers joined by dots.
void ValidarVersao(const QString &versao);

bool RegistrarVersao(BancoDeDados &banco, const QString &programa, const QString &versao);
