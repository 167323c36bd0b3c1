/*
 * Builds the menu bar as plain data from the role and the single-key setting; no widgets are made
 * here. Small helpers fill the fixed fields of a command, a check item or a navigation entry, and
 * MenuItem::line() supplies the separators. Entries gated by role consult can() and
 * navigationFor(), so a given role and setting always yield the same five menus.
 */
#include "core/shell/framemenus.h"

#include "core/navigationaccess.h"

namespace tamrik {

namespace {

MenuItem command(const QString &text, MenuAction action, const QString &hint = {})
{
    // The field order is separator, text, hint, action, target, checkable. A command has an empty
    // target.
    return MenuItem{false, text, hint, action, {}, false};
}

MenuItem check(const QString &text, MenuAction action)
{
    return MenuItem{false, text, {}, action, {}, true};
}

MenuItem goTo(const QString &text, const QString &location, const QString &hint = {})
{
    // The path is parsed into a Location here, so a path such as /customers?new=1 keeps its query
    // for the router.
    return MenuItem{false, text, hint, MenuAction::Navigate, Location::parse(location), false};
}

FrameMenu fileMenu(Role role, bool singleKeys)
{
    FrameMenu menu{QStringLiteral("File"), u'f', {}};
    menu.items.append(
        goTo(QStringLiteral("Buy gold…"), QStringLiteral("/buy-gold"), QStringLiteral("Ctrl+N")));
    menu.items.append(goTo(QStringLiteral("New customer…"),
                           QStringLiteral("/customers?new=1"),
                           singleKeys ? QStringLiteral("C") : QString()));
    if (can(role, Capability::Trade))
        menu.items.append(
            goTo(QStringLiteral("New aggregator…"), QStringLiteral("/aggregators?new=1")));
    menu.items.append(MenuItem::line());
    menu.items.append(
        command(QStringLiteral("Print…"), MenuAction::Print, QStringLiteral("Ctrl+P")));
    menu.items.append(MenuItem::line());
    menu.items.append(command(QStringLiteral("Sign out"), MenuAction::SignOut));
    menu.items.append(command(QStringLiteral("Exit"), MenuAction::Exit));
    return menu;
}

FrameMenu viewMenu()
{
    return FrameMenu{
        QStringLiteral("View"),
        u'v',
        {
            command(QStringLiteral("Refresh data"), MenuAction::RefreshData, QStringLiteral("F5")),
            MenuItem::line(),
            check(QStringLiteral("Toolbar"), MenuAction::ToggleToolbar),
            check(QStringLiteral("Status bar"), MenuAction::ToggleStatusBar),
            MenuItem::line(),
            command(QStringLiteral("Zoom in"), MenuAction::ZoomIn, QStringLiteral("Ctrl+=")),
            command(QStringLiteral("Zoom out"), MenuAction::ZoomOut, QStringLiteral("Ctrl+-")),
            command(QStringLiteral("Actual size"),
                    MenuAction::ZoomActualSize,
                    QStringLiteral("Ctrl+0")),
            MenuItem::line(),
            command(
                QStringLiteral("Full screen"), MenuAction::ToggleFullScreen, QStringLiteral("F11")),
        }};
}

FrameMenu goMenu(Role role, bool singleKeys)
{
    FrameMenu menu{QStringLiteral("Go"), u'g', {}};
    for (const NavigationGroup &group : navigationFor(role)) {
        // Groups are matched by their label text, so a group whose label is not exactly Admin
        // appears in this menu.
        if (group.label == QStringLiteral("Admin"))
            continue;
        // A separator goes between groups but never before the first one.
        if (!menu.items.isEmpty())
            menu.items.append(MenuItem::line());
        for (const NavigationEntry &entry : group.entries) {
            // For example, an entry with letter c gets the hint G then C. An entry without a
            // letter, or any entry while single keys are off, gets no hint.
            const QString hint = singleKeys && !entry.letter.isNull()
                                     ? QStringLiteral("G then ") + entry.letter.toUpper()
                                     : QString();
            menu.items.append(goTo(entry.label, entry.path, hint));
        }
    }
    return menu;
}

FrameMenu toolsMenu(Role role)
{
    FrameMenu menu{QStringLiteral("Tools"), u't', {}};
    if (can(role, Capability::CloseDay))
        menu.items.append(goTo(QStringLiteral("Close the day"), QStringLiteral("/day-end")));
    if (can(role, Capability::Company))
        menu.items.append(goTo(QStringLiteral("Backup"), QStringLiteral("/backup")));
    if (can(role, Capability::Audit))
        menu.items.append(goTo(QStringLiteral("Activity log"), QStringLiteral("/activity-log")));
    if (can(role, Capability::Settings))
        menu.items.append(goTo(QStringLiteral("Settings"), QStringLiteral("/settings")));
    // This separator appears only when at least one tool gated by role was added. A role with none
    // starts the menu at Change password.
    if (!menu.items.isEmpty())
        menu.items.append(MenuItem::line());
    menu.items.append(command(QStringLiteral("Change password…"), MenuAction::ChangePassword));
    menu.items.append(MenuItem::line());
    menu.items.append(check(QStringLiteral("Single-key shortcuts"), MenuAction::ToggleSingleKeys));
    return menu;
}

FrameMenu helpMenu()
{
    return FrameMenu{QStringLiteral("Help"),
                     u'h',
                     {
                         command(QStringLiteral("Keyboard shortcuts"),
                                 MenuAction::ShowShortcuts,
                                 QStringLiteral("F1")),
                         command(QStringLiteral("Check for updates…"), MenuAction::CheckForUpdates),
                         command(QStringLiteral("About TAMRIK"), MenuAction::About),
                     }};
}

} // namespace

QList<FrameMenu> frameMenus(Role role, bool singleKeys)
{
    // The order here is the order on the bar. The mnemonics f, v, g, t and h are the same letters
    // the keyboard dispatcher accepts with Alt.
    return {fileMenu(role, singleKeys),
            viewMenu(),
            goMenu(role, singleKeys),
            toolsMenu(role),
            helpMenu()};
}

} // namespace tamrik
