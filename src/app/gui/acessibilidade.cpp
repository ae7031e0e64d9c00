#include "app/gui/acessibilidade.h"

#include "app/gui/abas_acessiveis.h"
#include "app/gui/lista_acessivel.h"

#include <QAccessible>
#include <QComboBox>
#include <QTabBar>

namespace {

QAccessibleInterface *fabrica(const QString &, QObject *objeto)
{
    // Asked with the object's most derived class first: answering for any
    // class name serves our own subclasses as well as the plain widgets.
    if (auto *lista = qobject_cast<QComboBox *>(objeto))
        return new ListaAcessivel(lista);
    if (auto *abas = qobject_cast<QTabBar *>(objeto))
        return new AbasAcessiveis(abas);
    return nullptr;
}

} // namespace

void InstalarAcessibilidade()
{
    // The last factory installed is asked first, before Qt's own.
    QAccessible::installFactory(fabrica);
}
