#pragma once

#include "remessa/core/registro.h"

#include <QAbstractTableModel>
#include <QList>

namespace Remessa {

// An in-memory table of records of one layout: the header (one row), the
// titles for the file, the trailer (one row). As a model it shows one column
// per field, named as in the file, with the values as stored.
class TabelaRegistros : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TabelaRegistros(const Layout &layout, QObject *parent = nullptr);

    const Layout &layout() const { return *layout_; }
    const QList<Registro> &registros() const { return registros_; }
    const Registro &registro(int linha) const { return registros_.at(linha); }
    int quantidade() const { return int(registros_.size()); }

    void acrescentar(QList<Registro> novos);
    void remover(int linha, int quantidade = 1);
    void substituir(const QList<Registro> &todos);
    // Sets the field to primeiro, primeiro + 1, ... in table order.
    void numerarEmSequencia(int campo, qint64 primeiro);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    const Layout *layout_;
    QList<Registro> registros_;
};

} // namespace Remessa
