/*
 * Keeps the rows last read and serves them to the grid. An index's row is also the position in
 * manuais(), which is how the dialog gets from the selected line to its video.
 */
#pragma once

#include "help/core/manuais.h"

#include <QAbstractTableModel>

// The manual's grid: "Assunto" and "Palavras Chave", one row per video.
class ModeloDosManuais : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void definir(QList<Manual> manuais);
    // Pointers to elements of this list are good only until the next definir.
    const QList<Manual> &manuais() const { return manuais_; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<Manual> manuais_;
};
