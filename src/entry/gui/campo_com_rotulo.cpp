/*
 * Climbs from the field through its ancestor widgets until a form layout knows a label for it;
 * without one, only the field changes.
 */
#include "entry/gui/campo_com_rotulo.h"

#include <QFormLayout>
#include <QWidget>

void MostrarComRotulo(QWidget *campo, bool visivel)
{
    campo->setVisible(visivel);
    for (QWidget *pai = campo->parentWidget(); pai; pai = pai->parentWidget()) {
        if (auto *form = qobject_cast<QFormLayout *>(pai->layout())) {
            if (QWidget *rotulo = form->labelForField(campo)) {
                rotulo->setVisible(visivel);
                return;
            }
        }
    }
}
