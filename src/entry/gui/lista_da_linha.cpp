#include "entry/gui/lista_da_linha.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr int LinhasVisiveis = 29;

} // namespace

ListaDaLinha::ListaDaLinha(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(LinhasVisiveis);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    fonteNormal();
}

void ListaDaLinha::fonteNormal()
{
    setFont(QFont(QStringLiteral("Tahoma")));
}

void ListaDaLinha::showPopup()
{
    // A font the program installs and whose metadata says it is fixed-pitch:
    // the system's own fixed font may be one that does not say so.
    QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixa.setFamilies({QStringLiteral("Liberation Mono"), fixa.family()});
    setFont(fixa);
    view()->setFont(fixa);
    const QFontMetrics medida(fixa);
    int largura = 0;
    for (int i = 0; i < count(); ++i)
        largura = std::max(largura, medida.horizontalAdvance(itemText(i) + QStringLiteral("  ")));
    if (count() > LinhasVisiveis)
        largura += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (largura > width())
        view()->setMinimumWidth(largura);
    QComboBox::showPopup();
}

void ListaDaLinha::focusInEvent(QFocusEvent *evento)
{
    QComboBox::focusInEvent(evento);
    emit entrou();
}
