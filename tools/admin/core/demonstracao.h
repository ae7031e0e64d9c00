#pragma once

#include <QStringList>

class BancoDeDados;
class CifraDeCampos;

// Seeds an empty server with the demonstration presenters and publishes
// `versao` as the program's current version, so the demo starts without
// asking for an update. Returns the logins created ("usuário / senha"); an
// empty list when apres already had rows, in which case nothing is written.
QStringList SemearDemonstracao(BancoDeDados &contas, BancoDeDados &versoes, const CifraDeCampos &cifra,
                               const QString &versao);
