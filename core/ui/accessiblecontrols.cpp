#include "core/ui/accessiblecontrols.h"

#include "core/ui/combobox.h"
#include "core/ui/comboboxaccessible.h"
#include "core/ui/lineeditaccessible.h"
#include "core/ui/menubutton.h"
#include "core/ui/menubuttonaccessible.h"
#include "core/ui/unitinput.h"

#include <QAccessible>

namespace tamrik {

namespace {

// Asked for each class of an object from the most derived up; the first answer is kept.
QAccessibleInterface *accessibleControl(const QString &, QObject *object)
{
    if (auto *combobox = qobject_cast<Combobox *>(object))
        return new ComboboxAccessible(combobox);
    if (auto *input = qobject_cast<UnitInput *>(object))
        return new LineEditAccessible(input);
    if (auto *button = qobject_cast<MenuButton *>(object))
        return new MenuButtonAccessible(button);
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tamrik
