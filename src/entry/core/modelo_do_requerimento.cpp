/*
 * Shows the request record as a read-only table with one row per field, in the order of
 * CamposDoRequerimento. It keeps no copy: data reads the record on each call, so the record must
 * outlive the model, and recarregar has to be called after a change for the views to read again.
 */
#include "entry/core/modelo_do_requerimento.h"

#include "funcoes/numeros.h"

ModeloDoRequerimento::ModeloDoRequerimento(const Requerimento &requerimento, QObject *parent)
    : QAbstractTableModel(parent), r_(requerimento)
{
}

void ModeloDoRequerimento::recarregar()
{
    // Nothing is done between the two calls; the reset alone makes attached views discard what
    // they show.
    beginResetModel();
    endResetModel();
}

int ModeloDoRequerimento::rowCount(const QModelIndex &pai) const
{
    // A table has no child rows, so a valid parent gets 0.
    return pai.isValid() ? 0 : int(CamposDoRequerimento().size());
}

int ModeloDoRequerimento::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : 2;
}

QVariant ModeloDoRequerimento::data(const QModelIndex &indice, int papel) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || papel != Qt::DisplayRole)
        return {};
    const DefinicaoCampo &d = CamposDoRequerimento()[indice.row()];
    if (indice.column() == 0)
        return d.nome;
    const QVariant v = r_.valor(d.campo);
    // Tested before the conversions, so an empty money field shows blank and not as a zero amount.
    if (v.isNull())
        return QString();
    switch (d.tipo) {
    case TipoCampo::Data: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TipoCampo::Dinheiro: return Funcoes::MoedaDeCentavos(v.toLongLong());
    default: return v.toString();
    }
}

QVariant ModeloDoRequerimento::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Horizontal)
        return secao == 0 ? QStringLiteral("Campo") : QStringLiteral("Valor");
    // Rows are numbered from 1 for the reader.
    return secao + 1;
}
