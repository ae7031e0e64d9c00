/*
 * Presents the titles table through a chosen list of columns without copying any row. Cell texts
 * are worked out from the source record at each request, and the source's change signals are
 * relayed so that attached views keep up. Row numbers are identical on both sides, which lets the
 * signals' row ranges pass through untranslated.
 */
#include "remessa/gui/modelo_dos_titulos.h"

#include "remessa/gui/linhas_dos_titulos.h"

#include <QColor>

namespace Remessa {
namespace {

const QColor Marinho(0x00, 0x00, 0x80);

} // namespace

// The table is held by reference and must outlive the model's use; the column list is the model's
// own.
ModeloDosTitulos::ModeloDosTitulos(const TabelaRegistros &titulos, QList<ColunaDosTitulos> colunas,
                                   QObject *parent)
    : QAbstractTableModel(parent), titulos_(titulos), colunas_(std::move(colunas))
{
    // Qt requires the begin call before the rows change and the end call after it. Each one
    // therefore hangs on the source's matching signal, and the pairs must stay complete.
    connect(&titulos_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int primeira, int ultima) { beginInsertRows({}, primeira, ultima); });
    connect(&titulos_, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(&titulos_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int primeira, int ultima) { beginRemoveRows({}, primeira, ultima); });
    connect(&titulos_, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(&titulos_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&titulos_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    // A changed field may feed any shown column: the whole rows are redrawn.
    connect(&titulos_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &inicio, const QModelIndex &fim) {
                // Columns here do not correspond to the source's, so just the rows are taken over.
                // With twelve columns, a change in rows 2 to 3 is announced for columns 0 to 11 of
                // both rows.
                emit dataChanged(index(inicio.row(), 0), index(fim.row(), columnCount() - 1));
            });
}

int ModeloDosTitulos::rowCount(const QModelIndex &pai) const
{
    // A valid parent is a cell, and cells have no children in a flat table; columnCount follows
    // the same rule.
    return pai.isValid() ? 0 : titulos_.quantidade();
}

int ModeloDosTitulos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(colunas_.size());
}

QVariant ModeloDosTitulos::data(const QModelIndex &indice, int papel) const
{
    // Rejects invalid indexes, those of another model and those out of range before they reach the
    // record and column lookups.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Registro &registro = titulos_.registro(indice.row());
    switch (papel) {
    case Qt::DisplayRole:
        return TextoDoCampo(registro, colunas_[indice.column()].campo);
    case Qt::ForegroundRole:
        // An empty QVariant leaves the text colour to the view.
        return LinhaDeSolidario(registro) ? QVariant(Marinho) : QVariant();
    default:
        return {};
    }
}

QVariant ModeloDosTitulos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < colunas_.size())
        return colunas_[secao].titulo;
    // Row headers and other roles fall to Qt's default, which numbers the rows from 1.
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

} // namespace Remessa
