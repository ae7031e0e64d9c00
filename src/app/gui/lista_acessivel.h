#pragma once

#include <QAccessibleWidget>

class QComboBox;

// A list as a screen reader should meet it: named by its label or its
// accessible name, whatever item is chosen, with that item as its value.
class ListaAcessivel : public QAccessibleWidget {
public:
    explicit ListaAcessivel(QComboBox *lista);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int indice) const override;
    int indexOfChild(const QAccessibleInterface *filho) const override;
    QStringList actionNames() const override;
    void doAction(const QString &acao) override;

private:
    QComboBox *lista() const;
};
