#pragma once

#include "remessa/core/tabela_registros.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The titles save file: every row of the titles table with every field and
// its exact value, as JSON that names its format and its fields.
namespace Remessa {

// `anexos` adds keys of its own to the file's top level; readers ignore them.
QByteArray TitulosEmJson(const TabelaRegistros &titulos, const QJsonObject &anexos = {});
// The same for rows held apart from a table (a copy taken for a worker).
QByteArray TitulosEmJson(const Layout &layout, const QList<Registro> &registros, const QJsonObject &anexos = {});
// Parses and checks the whole text; throws Erro naming `origem` when it is
// not a titles file of this program or when any value does not suit its field.
QList<Registro> TitulosDeJson(const QByteArray &json, const QString &origem);

// Writes the file through a temporary one. Throws Erro.
void SalvarTitulos(const TabelaRegistros &titulos, const QString &caminho);
// Writes a new file in `pasta` (ending with "/"), named by NomeArquivoTitulos
// for `momento`, with the first copy number whose name is free: an earlier
// file is never replaced. Returns its path. Throws Erro.
QString SalvarTitulosEmArquivoNovo(const TabelaRegistros &titulos, const QString &pasta, const QDateTime &momento);
// The whole content of a titles file, refused above 64 MB before it is read.
// Throws Erro.
QByteArray LerArquivoDeTitulos(const QString &caminho);
// Replaces the table's rows by the file's, only after the whole file has been
// read and checked: on Erro the table keeps its rows. A file above 64 MB is
// refused before it is read.
void CarregarTitulos(const QString &caminho, TabelaRegistros &titulos);

} // namespace Remessa
