#pragma once

#include "entry/core/requerimento.h"

#include <QAbstractTableModel>

// The request record as a two-column table (field, value), for the
// maintenance grid of the developer view.
class ModeloDoRequerimento : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModeloDoRequerimento(const Requerimento &requerimento, QObject *parent = nullptr);

    // Shows the record again as it stands now.
    void recarregar();

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    const Requerimento &r_;
};
