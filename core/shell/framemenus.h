#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include "core/roles.h"
#include "core/router/location.h"

namespace tamrik {

enum class MenuAction {
    Navigate,
    Print,
    SignOut,
    Exit,
    RefreshData,
    ToggleToolbar,
    ToggleStatusBar,
    ZoomIn,
    ZoomOut,
    ZoomActualSize,
    ToggleFullScreen,
    ChangePassword,
    ToggleSingleKeys,
    ShowShortcuts,
    CheckForUpdates,
    About,
};

struct MenuItem
{
    bool separator = false;
    QString text;
    QString hint; // the key hint shown at the right, empty for none
    MenuAction action = MenuAction::Navigate;
    Location target;        // Navigate
    bool checkable = false; // the view flags and the single-key switch

    static MenuItem line() { return MenuItem{true, {}, {}, MenuAction::Navigate, {}, false}; }
};

struct FrameMenu
{
    QString title;
    QChar mnemonic; // opened with Alt and this letter
    QList<MenuItem> items;
};

// The menu bar's five menus for a role: File, View, Go, Tools and Help, with the entries the role
// may use and the key hints, of which the plain-letter ones show only while single keys are on.
QList<FrameMenu> frameMenus(Role role, bool singleKeys);

} // namespace tamrik
