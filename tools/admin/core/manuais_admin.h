#pragma once

#include <QList>
#include <QString>

class BancoDeDados;
class QTextStream;
struct Manual;

// The rows of the video manual, kept by the notary's office. Throws ErroDeUso
// for a missing or too long field, ErroDeBanco from the server.
qint64 AdicionarManual(BancoDeDados &banco, const QString &assunto, const QString &pchaves, const QString &url);
// Prints "Cbu;Assunto;Pchaves;URL", one row a line, in the table's order.
void ListarManuais(BancoDeDados &banco, QTextStream &saida);
// Throws ErroDeUso when there is no such row.
void RemoverManual(BancoDeDados &banco, qint64 cbu);

// The demonstration's handful of videos.
QList<Manual> ManuaisDeDemonstracao();
