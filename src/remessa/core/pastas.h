#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Where the day's files live, below the program folder, and how they are named.
// Every path returned ends with "/".
namespace Remessa {

// "Arquivos/<aprescod>/". Throws Erro when the code could name another folder.
QString PastaDoApresentante(const QString &pastaPrograma, const QString &aprescod);
// "Arquivos/<aprescod>/<ddmmyyyy>/" for the session day.
QString PastaDoDia(const QString &pastaPrograma, const QString &aprescod, const QDate &dataser);
// The day folder's "Arqint/" (titles snapshots) and "Solicitacoes/" (request PDFs).
QString PastaArqint(const QString &pastaDoDia);
QString PastaSolicitacoes(const QString &pastaDoDia);

// "B" + code ("000" without Codigoprinc) + ddmm + "." + yy + file digit:
// B0000503.231. Throws Erro when the code is not numeric or the digit is not
// one digit.
QString NomeArquivoRemessa(const QString &codigoprinc, const QDate &dataser, int seqarq);

// "Titulos" + dd_mm_yyyy_hhmmss + ".txt", for a snapshot of the titles; from
// the second copy of one moment on, "_2", "_3"... before ".txt". Snapshots
// saved before the seconds were added ("_hhmm") are read as any other.
QString NomeArquivoTitulos(const QDateTime &momento, int copia = 1);

} // namespace Remessa
