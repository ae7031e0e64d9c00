/*
 * Presents the list of videos to a table view as a flat, read-only grid whose content is replaced
 * as a whole.
 */
#include "help/core/modelo_dos_manuais.h"

void ModeloDosManuais::definir(QList<Manual> manuais)
{
    // The swap has to happen between the two reset calls, because views hold indexes that could
    // point past the end of a shorter list.
    beginResetModel();
    manuais_ = std::move(manuais);
    endResetModel();
}

int ModeloDosManuais::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(manuais_.size());
}

int ModeloDosManuais::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : 2;
}

QVariant ModeloDosManuais::data(const QModelIndex &indice, int papel) const
{
    // Foreign or out-of-range indexes stop here, before the list is accessed. The tooltip repeats
    // the cell's text, so one cut off by the column width can still be read.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid) || (papel != Qt::DisplayRole && papel != Qt::ToolTipRole))
        return {};
    const Manual &m = manuais_[indice.row()];
    return indice.column() == 0 ? m.assunto : m.pchaves;
}

QVariant ModeloDosManuais::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao > 1)
        return {};
    return secao == 0 ? QStringLiteral("Assunto") : QStringLiteral("Palavras Chave");
}
