#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// A spreadsheet as rows of cell texts, read from a CSV file as Excel and
// LibreOffice write it or from the first sheet of an .xlsx workbook. The
// first row is the header. Formulas give their cached value; dates stored
// as spreadsheet dates give dd/mm/yyyy; other numbers give their digits
// with "," as the decimal separator.
struct Planilha {
    QList<QStringList> linhas;
};

namespace Planilhas {

// The limits a file must keep, so that no file can stop the program.
inline constexpr qsizetype MaximoDeLinhas = 200000;
inline constexpr qsizetype MaximoPorCelula = 32767; // a spreadsheet's own limit of a cell

// By the file's extension (.csv or .xlsx). Throws Erro, naming the file and,
// when it is one cell's fault, its row and column, when the file cannot be
// read, is empty, is no spreadsheet or passes a limit.
Planilha Ler(const QString &arquivo);

// `separador`: ';' or ',' as the header line shows; UTF-8 with or without
// BOM, or Windows-1252 when the bytes are no UTF-8.
Planilha LerCsv(QByteArrayView bytes);
Planilha LerXlsx(const QString &arquivo);

// "A" for column 1, "AA" for 27: how a spreadsheet names a column.
QString NomeDaColuna(int coluna);

} // namespace Planilhas
