#pragma once

#include "retornos/core/filtro_de_retornos.h"

#include <QAbstractTableModel>
#include <optional>

// The return listing: every row read, and the ones the local filter lets
// through, in the server's order. One copy of the rows, shared by the grid,
// the search, the report and the export.
class ModeloDosRetornos : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

    // Rows as they arrive from the server, at the end.
    void acrescentar(QList<Retornos::Retorno> &&linhas);
    void filtrar(std::optional<Retornos::Filtro> filtro);
    // Every row gone, the filter kept, before reading again.
    void limpar();
    bool filtrado() const { return filtro_.has_value(); }

    const QList<Retornos::Retorno> &todas() const { return todas_; }
    // Indices into todas() of the rows shown, in order.
    const QList<int> &visiveis() const { return visiveis_; }
    // The grid row of a row of todas(); -1 when filtered out.
    int linhaDe(int indice) const { return visiveis_.indexOf(indice); }
    const Retornos::Retorno &retorno(int linha) const { return todas_[visiveis_[linha]]; }

    // The grid's columns.
    static QList<Retornos::Campo> Colunas();
    // The text colour of a situation; nullopt for the window's own.
    static std::optional<QColor> CorDaSituacao(const QString &situacao);
    // The diligence as the grid words it.
    static QString DiligenciaDaListagem(const QString &codigo);

private:
    QList<Retornos::Retorno> todas_;
    QList<int> visiveis_;
    std::optional<Retornos::Filtro> filtro_;
};
