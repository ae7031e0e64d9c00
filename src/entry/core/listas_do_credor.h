#pragma once

#include <QStringList>

// What the creditor's pickers offer; the user may type anything else.
const QStringList &Nacionalidades();
const QStringList &EstadosCivis();
// 749 professions, in alphabetical order with accents disregarded.
const QStringList &Profissoes();
