#pragma once

#include "remessa/core/verificacao_do_arquivo.h"

#include <QAbstractTableModel>

namespace Remessa {

// The problems of one or more checked files, one row each.
struct ProblemaNoArquivo {
    QString arquivo; // the file's name
    Problema problema;
};

// The list of a check: file, line, columns, field, found, expected, kind.
// Sorting by the line column sorts by line number (Qt::UserRole).
class ModeloDosProblemas : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Coluna { Arquivo, Linha, Colunas, Campo, Encontrado, Esperado, Gravidade, Quantas };

    explicit ModeloDosProblemas(QList<ProblemaNoArquivo> problemas, QObject *parent = nullptr);

    const QList<ProblemaNoArquivo> &problemas() const { return problemas_; }
    // The list as text, one problem a line, each named by its file.
    QString texto() const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<ProblemaNoArquivo> problemas_;
};

} // namespace Remessa
