#pragma once

#include "retornos/core/retorno.h"

#include <QSqlQuery>
#include <functional>

class BancoDeDados;
class CifraDeCampos;

namespace Retornos {

// The columns of a return row in a SELECT, in Colunas() order, with the key
// first: "`id`, `Praca`, ...".
QString ListaDeColunas();

// The row at the query's current position, selected with ListaDeColunas(),
// its encrypted values decrypted. A value that cannot be decrypted, or a
// stored date or amount that is not in its stored form, is left empty and
// marked unreadable: never garbage, never an exception.
Retorno RetornoDaConsulta(const QSqlQuery &consulta, const CifraDeCampos &cifra);

// Called once for each row that has unreadable values, with their columns.
using AvisoDeIlegivel = std::function<void(const Retorno &, const QStringList &colunas)>;

// Reads the logged-in presenter's return rows of praça `praca` and presenter
// code `apres` through the presenter's own view (the server decides which
// rows the login reaches; these values only narrow them, bound as
// parameters), ordered by DataProtoc. The rows come in pages, the first one
// small, so that a screen shows them at once; `pagina` gets each page and
// answers false to stop. Throws ErroDeBanco.
void LerRetornos(BancoDeDados &banco, const CifraDeCampos &cifra, const QString &praca, const QString &apres,
                 const std::function<bool(QList<Retorno> &&)> &pagina, const AvisoDeIlegivel &ilegivel = {});

} // namespace Retornos
