/*
 * Describes a combo box to assistive technology: its value, its open or closed state, its children
 * and the action that opens or closes it. Nothing is stored here; each answer is read from the
 * live widget when asked. childCount, child and indexOfChild must agree on one numbering: 0 for
 * the drop-down view, 1 for the typing box when there is one.
 */
#include "app/gui/lista_acessivel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

ListaAcessivel::ListaAcessivel(QComboBox *lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {}

// The cast holds because the constructor accepts nothing but a QComboBox.
QComboBox *ListaAcessivel::lista() const
{
    return static_cast<QComboBox *>(widget());
}

QString ListaAcessivel::text(QAccessible::Text t) const
{
    // In an editable list the typed text may match no item, so it is read from the line edit.
    if (t == QAccessible::Value)
        return lista()->isEditable() ? lista()->lineEdit()->text() : lista()->currentText();
    // The name: the accessible name, else the caption of the label whose buddy the list is.
    return QAccessibleWidget::text(t);
}

QAccessible::State ListaAcessivel::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool aberta = lista()->view()->isVisible();
    s.expandable = true;
    s.expanded = aberta;
    // Kept opposite to expanded, so a reader hears exactly one of the two.
    s.collapsed = !aberta;
    s.editable = lista()->isEditable();
    return s;
}

// The drop-down list of items, and the typing box of a list that takes typing.
int ListaAcessivel::childCount() const
{
    return lista()->isEditable() ? 2 : 1;
}

QAccessibleInterface *ListaAcessivel::child(int indice) const
{
    if (indice == 0)
        return QAccessible::queryAccessibleInterface(lista()->view());
    if (indice == 1 && lista()->isEditable())
        return QAccessible::queryAccessibleInterface(lista()->lineEdit());
    // Any other index has no child, including 1 on a list that takes no typing.
    return nullptr;
}

int ListaAcessivel::indexOfChild(const QAccessibleInterface *filho) const
{
    if (!filho)
        return -1;
    if (filho->object() == lista()->view())
        return 0;
    if (lista()->isEditable() && filho->object() == lista()->lineEdit())
        return 1;
    return -1;
}

QStringList ListaAcessivel::actionNames() const
{
    // Both names lead to the same toggle in doAction.
    return {showMenuAction(), pressAction()};
}

void ListaAcessivel::doAction(const QString &acao)
{
    if (acao != showMenuAction() && acao != pressAction())
        return;
    if (lista()->view()->isVisible())
        lista()->hidePopup();
    else
        lista()->showPopup();
}
