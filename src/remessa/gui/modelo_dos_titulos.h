#pragma once

#include "remessa/core/tabela_registros.h"
#include "remessa/gui/colunas_dos_titulos.h"

#include <QAbstractTableModel>

namespace Remessa {

// The titles table as a grid shows it: the chosen columns, each value in
// words, co-debtor rows in navy. Rows follow the table one to one, so a row
// here is the same row there.
class ModeloDosTitulos : public QAbstractTableModel {
    Q_OBJECT

public:
    ModeloDosTitulos(const TabelaRegistros &titulos, QList<ColunaDosTitulos> colunas, QObject *parent = nullptr);

    const QList<ColunaDosTitulos> &colunas() const { return colunas_; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    const TabelaRegistros &titulos_;
    QList<ColunaDosTitulos> colunas_;
};

} // namespace Remessa
