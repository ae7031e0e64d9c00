#pragma once

#include "exemplos.h"
#include "remessa/core/conversao.h"
#include "remessa/core/totais.h"

// The largest file: requests of seven lines, every other one with a
// co-debtor, cut at 9 997 rows; numbers, dates and values vary from title to
// title as in a real file.
inline QList<Remessa::Registro> TitulosDeUmArquivoCheio()
{
    QList<Remessa::Registro> registros;
    for (int n = 0; registros.size() < Remessa::MaximoDeTitulosNoArquivo; ++n) {
        Requerimento req = exemploRequerimento();
        req.setTexto(Campo::devedor1, QStringLiteral("DEVEDOR NÚMERO %1 DA SILVA").arg(n));
        for (int k = 1; k <= NumeroDeLinhas; ++k) {
            const QDate emissao = QDate(2024, 1, 1).addDays((n + k) % 60);
            exemploLinha(req, k, k % 2 ? QStringLiteral("DMI") : QStringLiteral("DM"), 100000 + 7 * n + k,
                         90000 + 7 * n + k, emissao, emissao.addDays(30 + n % 90));
            req.setTexto(CampoDaLinha(CampoLinha::Numero, k), QStringLiteral("NF%1").arg(NumeroDeLinhas * n + k));
            req.setTexto(CampoDaLinha(CampoLinha::NossoNumero, k), QStringLiteral("%1/%2").arg(n).arg(k));
        }
        registros += Remessa::ConverterRequerimento(req, n % 2 == 1, QString());
    }
    return registros.first(Remessa::MaximoDeTitulosNoArquivo);
}
