#pragma once

#include "base/cifra.h"
#include "retornos/core/retorno.h"

#include <QByteArray>
#include <QList>
#include <QString>

class BancoDeDados;
class QTextStream;
struct Configuracao;

// The notary's side of the return rows (table `retorno`): publishing them
// from a CSV file and listing them back in the same form.
//
// The CSV form: UTF-8 (a BOM is accepted), CR LF or LF, cells separated by
// ";". The first line names the columns, exactly as in the table, in any
// order; Praca, Apres and Protocolo are required. A cell in double quotes
// may hold ";" and doubled quotes. Dates as aaaa-mm-dd or dd/mm/aaaa;
// amounts with "," or "." and at most two decimals, no thousands separator.

// The key of the encrypted return columns. Throws Erro when the
// configuration has no criptografia/senha_retornos.
CifraDeCampos CifraDosRetornos(const Configuracao &configuracao);

// The rows of a CSV text, each value in its stored form. Throws Erro naming
// the line and the column of the first mistake.
QList<Retornos::Retorno> LerCsvDeRetornos(const QByteArray &conteudo);

// Writes the rows in one transaction: all of them or, on any failure, none.
// Throws ErroDeBanco.
void PublicarRetornos(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Retornos::Retorno> &retornos);

// Reads, checks and publishes the CSV file `arquivo`; returns how many rows
// were published. Throws Erro (nothing published) for an unreadable or
// malformed file.
qsizetype ImportarRetornos(BancoDeDados &banco, const CifraDeCampos &cifra, const QString &arquivo);

// Writes the rows of praça `praca` and presenter code `apres`, ordered by
// DataProtoc, as CSV that ImportarRetornos reads back: a header with every
// column, then each row in clear, an unreadable value as MarcaDeIlegivel().
// Returns how many rows were written.
qsizetype ListarRetornos(BancoDeDados &banco, const CifraDeCampos &cifra, const QString &praca, const QString &apres,
                         QTextStream &saida);
