/*
 * Presents a MenuButton to assistive tools as a menu button. Its name falls back to the button
 * text, its expanded state follows the menu's visibility, and both "Show menu" and "Press" queue
 * the button's showMenu while it is enabled.
 */
#include "core/ui/menubuttonaccessible.h"

#include "core/ui/menubutton.h"

#include <QMenu>

namespace tamrik {

MenuButtonAccessible::MenuButtonAccessible(MenuButton *button)
    : QAccessibleWidget(button, QAccessible::ButtonMenu)
{}

MenuButton *MenuButtonAccessible::button() const
{
    return static_cast<MenuButton *>(widget());
}

QString MenuButtonAccessible::text(QAccessible::Text t) const
{
    // An explicit accessible name wins; otherwise the visible text is the name.
    if (t == QAccessible::Name && button()->accessibleName().isEmpty())
        return button()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State MenuButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // With no menu set, the button always reports collapsed.
    const bool open = button()->menu() && button()->menu()->isVisible();
    state.hasPopup = true;
    state.expandable = true;
    state.expanded = open;
    state.collapsed = !open;
    return state;
}

QStringList MenuButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // The two opening actions are listed first and only while the button is enabled; the base
    // actions follow.
    if (button()->isEnabled())
        names = QStringList{showMenuAction(), pressAction()} + names;
    return names;
}

void MenuButtonAccessible::doAction(const QString &actionName)
{
    if ((actionName == showMenuAction() || actionName == pressAction()) && button()->isEnabled()) {
        // The menu runs its own event loop until it closes; the tool's call returns first.
        QMetaObject::invokeMethod(button(), &QToolButton::showMenu, Qt::QueuedConnection);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace tamrik
