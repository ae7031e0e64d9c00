/*
 * Keeps a list of records of one layout and announces its changes to attached views. Adding,
 * removing and replacing check their input first, then change the list between Qt's matching begin
 * and end calls; renumbering changes records in place and signals afterwards. The column number
 * serves directly as the field number, so cells come straight from the record.
 */
#include "remessa/core/tabela_registros.h"

#include <stdexcept>

namespace Remessa {

TabelaRegistros::TabelaRegistros(const Layout &layout, QObject *parent)
    : QAbstractTableModel(parent), layout_(&layout)
{
}

void TabelaRegistros::acrescentar(QList<Registro> novos)
{
    if (novos.isEmpty())
        return;
    // Layouts are compared by address, so a record must come from the very Layout object the table
    // was built with. A throw here leaves list and views untouched.
    for (const Registro &r : novos) {
        if (&r.layout() != layout_)
            throw std::invalid_argument("record of another layout");
    }
    // Qt takes first and last row inclusive: adding 2 records to 3 announces rows 3 to 4.
    beginInsertRows({}, quantidade(), quantidade() + int(novos.size()) - 1);
    registros_.append(std::move(novos));
    endInsertRows();
}

void TabelaRegistros::remover(int linha, int quantidadeRemovida)
{
    if (quantidadeRemovida <= 0)
        return;
    if (linha < 0 || linha + quantidadeRemovida > quantidade())
        throw std::out_of_range("rows to remove out of range");
    beginRemoveRows({}, linha, linha + quantidadeRemovida - 1);
    registros_.remove(linha, quantidadeRemovida);
    endRemoveRows();
}

void TabelaRegistros::substituir(const QList<Registro> &todos)
{
    for (const Registro &r : todos) {
        if (&r.layout() != layout_)
            throw std::invalid_argument("record of another layout");
    }
    beginResetModel();
    registros_ = todos;
    endResetModel();
}

void TabelaRegistros::numerarEmSequencia(int campo, qint64 primeiro)
{
    if (registros_.isEmpty())
        return;
    for (int i = 0; i < quantidade(); ++i)
        registros_[i].setNumero(campo, primeiro + i);
    // One signal after the loop covers the whole column.
    emit dataChanged(index(0, campo), index(quantidade() - 1, campo));
}

int TabelaRegistros::rowCount(const QModelIndex &pai) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return pai.isValid() ? 0 : quantidade();
}

int TabelaRegistros::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : layout_->quantidade();
}

QVariant TabelaRegistros::data(const QModelIndex &indice, int papel) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    return registros_[indice.row()].valor(indice.column());
}

QVariant TabelaRegistros::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole)
        return {};
    if (orientacao == Qt::Horizontal) {
        if (secao < 0 || secao >= layout_->quantidade())
            return {};
        return QString::fromLatin1(layout_->campos[secao].nome);
    }
    // Row headings count from 1, so row 0 shows 1.
    if (secao < 0 || secao >= quantidade())
        return {};
    return secao + 1;
}

} // namespace Remessa
