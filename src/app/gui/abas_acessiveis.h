#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QTabBar;

// A row of page tabs as a screen reader should meet it: only the tabs the
// user can see and pick, each named by its caption. Qt's own description
// offers hidden tabs as showing and enabled, leading to a page that is not there.
class AbasAcessiveis : public QAccessibleWidget {
public:
    explicit AbasAcessiveis(QTabBar *abas);
    ~AbasAcessiveis() override;

    int childCount() const override;
    QAccessibleInterface *child(int indice) const override;
    int indexOfChild(const QAccessibleInterface *filho) const override;
    QString text(QAccessible::Text t) const override;

private:
    QTabBar *abas() const;
    // The tab indices shown, in their order.
    QList<int> visiveis() const;
    QAccessibleInterface *aba(int indiceDaAba) const;

    // One interface per tab, made when first asked for and owned by Qt's cache.
    mutable QHash<int, QAccessible::Id> abas_;
};
