/*
 * Describes a tab bar to assistive technology as a list holding the visible tabs, followed by the
 * bar's other accessible children. Two numberings meet here: the child position a client asks for,
 * and the tab index, which also counts hidden tabs. The method visiveis translates between them
 * each time, so showing or hiding a tab takes effect at the next query. The interface of a tab is
 * created by aba on first use, kept under its tab index, and released by the destructor.
 */
#include "app/gui/abas_acessiveis.h"

#include <QPointer>
#include <QTabBar>
#include <QWidget>

namespace {

// One page tab; it has no object of its own, so the row answers for it.
class AbaAcessivel : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AbaAcessivel(QTabBar *abas, int indice) : abas_(abas), indice_(indice) {}

    // The pointer becomes null when the tab bar is destroyed, and the index can fall past the end
    // when tabs are removed. The other methods check this before asking the bar about the tab.
    bool isValid() const override { return abas_ && indice_ < abas_->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return abas_ ? abas_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(abas_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            // The caption as read, without the mnemonic marker.
            QString texto = abas_->tabText(indice_);
            // Doubled markers are set aside first, so that removing the single ones does not eat a
            // literal ampersand: "&Notas && Avisos" becomes "Notas & Avisos".
            texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
            return texto;
        }
        case QAccessible::Description:
            return abas_->tabToolTip(indice_);
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r = abas_->tabRect(indice_);
        // The bar gives the rectangle in its own coordinates, while accessibility clients expect
        // screen coordinates; only the corner moves and the size stays.
        r.moveTopLeft(abas_->mapToGlobal(r.topLeft()));
        return r;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = abas_->currentIndex() == indice_;
        // An interface may still be held by a client after its tab was hidden, so visibility is
        // worked out on each query, from both the bar and the tab.
        s.invisible = !abas_->isVisible() || !abas_->isTabVisible(indice_);
        s.disabled = !abas_->isEnabled() || !abas_->isTabEnabled(indice_);
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters because the class has two bases: the action part lies at a different
        // address from the object's start, and the caller receives an untyped pointer.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &acao) override
    {
        // Checked again at the moment of the action, since the tab may have been hidden, disabled
        // or removed after the client obtained this interface.
        if (acao == pressAction() && isValid() && abas_->isTabVisible(indice_) && abas_->isTabEnabled(indice_))
            abas_->setCurrentIndex(indice_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QTabBar> abas_;
    int indice_;
};

} // namespace

AbasAcessiveis::AbasAcessiveis(QTabBar *abas) : QAccessibleWidget(abas, QAccessible::PageTabList) {}

AbasAcessiveis::~AbasAcessiveis()
{
    // The tab interfaces have no object whose destruction would release them, so they must be
    // deleted here by their ids.
    for (QAccessible::Id id : std::as_const(abas_))
        QAccessible::deleteAccessibleInterface(id);
}

QTabBar *AbasAcessiveis::abas() const
{
    // The cast holds because the constructor accepts nothing but a QTabBar.
    return static_cast<QTabBar *>(widget());
}

QList<int> AbasAcessiveis::visiveis() const
{
    QList<int> indices;
    for (int i = 0; i < abas()->count(); ++i) {
        if (abas()->isTabVisible(i))
            indices.append(i);
    }
    return indices;
}

// Takes a tab index, not a child position. Repeated calls return the same interface, which
// indexOfChild relies on when it compares pointers.
QAccessibleInterface *AbasAcessiveis::aba(int indiceDaAba) const
{
    if (const auto id = abas_.constFind(indiceDaAba); id != abas_.cend())
        return QAccessible::accessibleInterface(*id);
    auto *nova = new AbaAcessivel(abas(), indiceDaAba);
    abas_.insert(indiceDaAba, QAccessible::registerAccessibleInterface(nova));
    return nova;
}

// The tabs shown, then the row's own buttons (the scroll arrows).
int AbasAcessiveis::childCount() const
{
    return int(visiveis().size()) + QAccessibleWidget::childCount();
}

// With five tabs of which 1 and 3 are hidden, the visible ones are 0, 2 and 4. Child 1 is then tab
// 2, and child 3 is the base class's child 0.
QAccessibleInterface *AbasAcessiveis::child(int indice) const
{
    const QList<int> abasVisiveis = visiveis();
    if (indice < 0)
        return nullptr;
    if (indice < abasVisiveis.size())
        return aba(abasVisiveis[indice]);
    return QAccessibleWidget::child(indice - int(abasVisiveis.size()));
}

int AbasAcessiveis::indexOfChild(const QAccessibleInterface *filho) const
{
    if (!filho)
        return -1;
    const QList<int> abasVisiveis = visiveis();
    for (qsizetype i = 0; i < abasVisiveis.size(); ++i) {
        // Looks up without creating: a tab whose interface was never made cannot be the one being
        // asked about.
        const auto id = abas_.constFind(abasVisiveis[i]);
        if (id != abas_.cend() && QAccessible::accessibleInterface(*id) == filho)
            return int(i);
    }
    const int outro = QAccessibleWidget::indexOfChild(filho);
    // Reverses the shift made in child. With three visible tabs, the base class's child 0 is
    // reported as 3, while -1 must pass through unshifted.
    return outro < 0 ? -1 : outro + int(abasVisiveis.size());
}

// The row is named by the tab chosen, as a screen reader announces it.
QString AbasAcessiveis::text(QAccessible::Text t) const
{
    // A name set explicitly on the bar takes precedence. With no current tab the index is -1, and
    // the base class answers instead.
    if (t == QAccessible::Name && abas()->accessibleName().isEmpty() && abas()->currentIndex() >= 0)
        return aba(abas()->currentIndex())->text(QAccessible::Name);
    return QAccessibleWidget::text(t);
}
