#pragma once

#include <QString>

// Code lookups of return records and title lines. Each compares the whole input
// with its keys exactly and answers an empty text for an unknown code.
namespace Funcoes {

QString TextoDiligencia(const QString &codigo);
QString TextoConvenio(const QString &codigo);
QString TextoAceite(const QString &codigo);
QString TextoFalimentar(const QString &codigo);
QString TextoEndosso(const QString &codigo);
// The 72 irregularity codes 01 to 71 and 98; 01 to 09 also as "1" to "9".
QString TextoIrregularidade(const QString &codigo);

} // namespace Funcoes
