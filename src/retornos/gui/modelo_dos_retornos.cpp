/*
 * Holds the return rows once, in todas_, and shows the grid a list of positions into it,
 * visiveis_. Batches arrive through acrescentar, which tests them against the current filter;
 * filtrar rebuilds the positions when the filter changes. The view then asks data() for a grid
 * row, which retorno() maps back to the stored row. Since visiveis_ holds positions, the two lists
 * have to change together and inside the matching begin/end calls of the Qt model.
 */
#include "retornos/gui/modelo_dos_retornos.h"

#include "retornos/core/vista_do_retorno.h"

#include <QColor>

using namespace Retornos;

QList<Campo> ModeloDosRetornos::Colunas()
{
    // The order here is the grid's column order, and headerData's titles are matched to it by
    // position, so a column added or moved here needs the same change there.
    return {Campo::Protocolo, Campo::DataProtoc, Campo::Devedor,  Campo::Especie,  Campo::Nrotit,
            Campo::Vencimento, Campo::ValorProt, Campo::Diligencia, Campo::Situacao, Campo::DataSituacao};
}

std::optional<QColor> ModeloDosRetornos::CorDaSituacao(const QString &situacao)
{
    // Names are compared whole and case-sensitively; one that is not listed gets nullopt and keeps
    // the default text colour.
    static const QList<std::pair<QString, QColor>> cores{
        {QStringLiteral("PAGO"), QColor(0x00, 0x80, 0x00)},
        {QStringLiteral("RETIRADO"), QColor(0x80, 0x80, 0x00)},
        {QStringLiteral("DEVOLVIDO SEM CUSTAS"), QColor(0x00, 0x80, 0x80)},
        {QStringLiteral("CANCELADO"), QColor(0x80, 0x00, 0x00)},
        {QStringLiteral("SUSTADO/SUSPENSO"), QColor(0x80, 0x00, 0x80)},
        {QStringLiteral("PROTESTO"), QColor(0x00, 0x00, 0x80)},
    };
    for (const auto &[nome, cor] : cores) {
        if (nome == situacao)
            return cor;
    }
    return std::nullopt;
}

QString ModeloDosRetornos::DiligenciaDaListagem(const QString &codigo)
{
    // Codes 2 and 3 share one wording, and an unknown code ends in an empty string, so its cell is
    // blank.
    if (codigo == u"1")
        return QStringLiteral("CARTORIO");
    if (codigo == u"2" || codigo == u"3")
        return QStringLiteral("AR - CORREIOS");
    if (codigo == u"4")
        return QStringLiteral("SEM DILIGÊNCIA");
    if (codigo == u"25")
        return QStringLiteral("URBANA");
    if (codigo == u"26")
        return QStringLiteral("RURAL");
    return {};
}

int ModeloDosRetornos::rowCount(const QModelIndex &pai) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return pai.isValid() ? 0 : int(visiveis_.size());
}

int ModeloDosRetornos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(Colunas().size());
}

QVariant ModeloDosRetornos::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= visiveis_.size())
        return {};
    const Retorno &r = retorno(indice.row());
    const Campo campo = Colunas()[indice.column()];
    switch (papel) {
    case Qt::DisplayRole:
        // An unreadable diligence is kept away from the code lookup, which would turn it into a
        // blank cell.
        if (campo == Campo::Diligencia && !r.ilegivel(campo))
            return DiligenciaDaListagem(r.texto(campo));
        return TextoParaMostrar(r, campo);
    case Qt::ForegroundRole:
        // The colour comes from the row's situation whatever the column asked for, so the whole
        // line is tinted.
        if (const std::optional<QColor> cor = CorDaSituacao(r.texto(Campo::Situacao)))
            return *cor;
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeloDosRetornos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= Colunas().size())
        return {};
    static const QStringList titulos{
        QStringLiteral("Protocolo"),  QStringLiteral("Data do Protocolo"), QStringLiteral("Devedor"),
        QStringLiteral("Especie"),    QStringLiteral("Nº do título"),       QStringLiteral("Vencimento"),
        QStringLiteral("Valor"),      QStringLiteral("Diligência"),        QStringLiteral("Situação"),
        QStringLiteral("Data da Situação")};
    return titulos[secao];
}

void ModeloDosRetornos::acrescentar(QList<Retorno> &&linhas)
{
    // Taken before the append, so that the batch's positions can be worked out in advance: with
    // 100 rows stored and a batch of three whose second is filtered out, novas is 100 and 102.
    const int primeiro = int(todas_.size());
    QList<int> novas;
    for (int i = 0; i < linhas.size(); ++i) {
        if (!filtro_ || filtro_->aceita(linhas[i]))
            novas.append(primeiro + i);
    }
    todas_.append(std::move(linhas));
    // Qt's row range includes its last row, so an empty insertion cannot be announced; the rows
    // are stored all the same for a later filter.
    if (novas.isEmpty())
        return;
    // With 40 rows shown and two accepted, the announced range is 40 to 41.
    beginInsertRows({}, int(visiveis_.size()), int(visiveis_.size() + novas.size() - 1));
    visiveis_.append(novas);
    endInsertRows();
}

void ModeloDosRetornos::filtrar(std::optional<Filtro> filtro)
{
    // A reset replaces the whole list at once, so views drop their selection and current row. A
    // nullopt filter lets all stored rows through.
    beginResetModel();
    filtro_ = std::move(filtro);
    visiveis_.clear();
    for (int i = 0; i < todas_.size(); ++i) {
        if (!filtro_ || filtro_->aceita(todas_[i]))
            visiveis_.append(i);
    }
    endResetModel();
}

void ModeloDosRetornos::limpar()
{
    beginResetModel();
    todas_.clear();
    visiveis_.clear();
    endResetModel();
}
