/*
 * Presents a fixed list of problems as a read-only table, one row per problem in the order
 * received. The same cell answers differently by role: words for display, numbers for sorting
 * lines and columns, a colour for the severity. The list is set once in the constructor, so no
 * change signals are needed.
 */
#include "remessa/gui/modelo_dos_problemas.h"

#include <QColor>

namespace Remessa {

ModeloDosProblemas::ModeloDosProblemas(QList<ProblemaNoArquivo> problemas, QObject *parent)
    : QAbstractTableModel(parent), problemas_(std::move(problemas))
{
}

QString ModeloDosProblemas::texto() const
{
    QString t;
    // Each line ends in a break, the last included; an empty list gives an empty text.
    for (const ProblemaNoArquivo &p : problemas_)
        t += p.arquivo + QStringLiteral(": ") + p.problema.texto() + u'\n';
    return t;
}

int ModeloDosProblemas::rowCount(const QModelIndex &pai) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return pai.isValid() ? 0 : int(problemas_.size());
}

int ModeloDosProblemas::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Quantas;
}

QVariant ModeloDosProblemas::data(const QModelIndex &indice, int papel) const
{
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return {};
    const ProblemaNoArquivo &pa = problemas_[indice.row()];
    const Problema &p = pa.problema;
    // Inside the class the bare name Gravidade is the column, so the severity type needs its
    // namespace.
    const bool erro = p.gravidade == Remessa::Gravidade::Erro;
    if (papel == Qt::ForegroundRole)
        return erro ? QColor(0xB0, 0x00, 0x00) : QColor(0x80, 0x60, 0x00);
    if (papel == Qt::UserRole && indice.column() == Linha)
        return p.linha;
    // Ranges sort by their first column: 5-90 comes before 12-14.
    if (papel == Qt::UserRole && indice.column() == Colunas)
        return p.colunaInicial;
    // For the other columns the sort role falls through to the displayed text.
    if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole && papel != Qt::UserRole)
        return {};
    switch (indice.column()) {
    case Arquivo:
        return pa.arquivo;
    case Linha:
        // The dash is display only; sorting still sees 0.
        return p.linha == 0 ? QStringLiteral("-") : QString::number(p.linha);
    case Colunas:
        if (p.colunaInicial == 0)
            return QStringLiteral("-");
        // A one-column range shows a single number: 7 to 7 gives "7", 236 to 243 gives "236-243".
        return p.colunaInicial == p.colunaFinal ? QString::number(p.colunaInicial)
                                                : QStringLiteral("%1-%2").arg(p.colunaInicial).arg(p.colunaFinal);
    case Campo:
        return p.campo;
    case Encontrado:
        return p.encontrado;
    case Esperado:
        return p.esperado;
    case Gravidade:
        return erro ? QStringLiteral("Erro") : QStringLiteral("Aviso");
    default:
        return {};
    }
}

QVariant ModeloDosProblemas::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    // The titles must keep the order of the Coluna enum, which indexes them.
    static const QStringList titulos{QStringLiteral("Arquivo"),    QStringLiteral("Linha"),    QStringLiteral("Colunas"),
                                     QStringLiteral("Campo"),      QStringLiteral("Encontrado"), QStringLiteral("Esperado"),
                                     QStringLiteral("Tipo")};
    return titulos.value(secao);
}

} // namespace Remessa
