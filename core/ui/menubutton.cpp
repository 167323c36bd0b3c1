#include "core/ui/menubutton.h"

#include "core/ui/accessiblecontrols.h"

#include <QAccessible>
#include <QMenu>

namespace tamrik {

MenuButton::MenuButton(QWidget *parent)
    : QToolButton(parent)
{
    installAccessibleControls();
    setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(this);
    setMenu(menu);
    const auto announce = [this] {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    };
    connect(menu, &QMenu::aboutToShow, this, announce);
    connect(menu, &QMenu::aboutToHide, this, announce);
    // A click closes the menu before the entry triggers; an entry's own trigger leaves it open.
    connect(menu, &QMenu::triggered, menu, &QMenu::close);
}

} // namespace tamrik

#include "moc_menubutton.cpp"
