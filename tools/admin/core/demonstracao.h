#pragma once

#include <QStringList>

class BancoDeDados;
class CifraDeCampos;

struct DemonstracaoSemeada {
    QStringList logins; // "usuário / senha"
    qsizetype retornos = 0;
    qsizetype manuais = 0;
};

// Seeds an empty server with the demonstration presenters, the return rows
// of the first one and a handful of video-manual rows, and publishes `versao` as the program's current
// version, so the demo starts without asking for an update. When apres
// already had rows nothing is written and no login is returned.
DemonstracaoSemeada SemearDemonstracao(BancoDeDados &contas, BancoDeDados &versoes, const CifraDeCampos &cifraDasContas,
                                       const CifraDeCampos &cifraDosRetornos, const QString &versao);
