/*
 * Builds the frame's style sheet from one template in which colours appear as @name@ markers and
 * sizes as @number@ markers. The colour markers are swapped for the current Theme colours'
 * "#rrggbb" names plus two fixed dot colours. The sheet that results is then passed to
 * Theme::scaled. The selectors match object names and properties that the frame's widgets set
 * themselves, such as "frameStatusBar", navEntry, headerAction and the dot property that
 * FrameStatusBar::setDot sets to "success" or "warning".
 */
#include "core/frame/framestyle.h"

#include <QList>

#include "core/ui/theme.h"

namespace tamrik {

QString frameStyleSheet()
{
    // A selector with #name matches a widget's setObjectName, and one in brackets matches a
    // property set with setProperty; renaming either on a widget silently drops its style here.
    QString sheet = QStringLiteral(
        "QMenuBar#frameMenuBar { background: @surface@; border-bottom: 1px solid @line@;"
        " padding: 0 @6@px; }"
        "QMenuBar#frameMenuBar::item { padding: @6@px @10@px; border-radius: @4@px;"
        " background: transparent; }"
        "QMenuBar#frameMenuBar::item:selected { background: @hover@; }"
        "QFrame#sidebar { background: @surface@; border: none;"
        " border-right: 1px solid @line@; }"
        "QLabel#brandName { font-size: @16@px; font-weight: 700; letter-spacing: @2@px; }"
        "QLabel#brandLine { color: @muted@; font-size: @11@px; }"
        "QFrame#workspaceCard { background: @canvas@; border: 1px solid @line@;"
        " border-radius: @8@px; }"
        "QLabel#workspaceCaption { color: @muted@; font-size: @11@px; font-weight: 600; }"
        "QLabel#workspaceName { font-size: @13@px; font-weight: 600; }"
        "QLabel[navGroup=\"true\"] { color: @muted@; font-size: @11@px; font-weight: 600;"
        " padding: @10@px @12@px @4@px @12@px; }"
        "QPushButton[navEntry=\"true\"] { text-align: left; border: none; border-radius: @6@px;"
        " background: transparent; padding: @7@px @10@px; font-weight: 500; color: @text@; }"
        "QPushButton[navEntry=\"true\"]:hover { background: @hover@; }"
        "QPushButton[navEntry=\"true\"][current=\"true\"] { background: @accentSoft@;"
        " color: @accentText@; font-weight: 600; }"
        "QPushButton#sidebarToggle { text-align: left; border: none; background: transparent;"
        " color: @muted@; padding: @8@px @10@px; font-weight: 500; }"
        "QPushButton#sidebarToggle:hover { background: @hover@; }"
        "QFrame#headerBar { background: @canvas@; border: none;"
        " border-bottom: 1px solid @line@; }"
        "QLineEdit#headerSearch { border-radius: @8@px; }"
        "QLabel#searchKeyCap, QLabel[keyCap=\"true\"] { color: @muted@; background: @canvas@;"
        " border: 1px solid @line@; border-radius: @4@px; padding: 0 @5@px;"
        " font-size: @12@px; }"
        "QToolButton[headerAction=\"true\"] { border: 1px solid transparent;"
        " border-radius: @6@px; padding: @6@px; background: transparent; }"
        "QToolButton[headerAction=\"true\"]:hover { background: @hover@; border-color: @line@; }"
        "QToolButton#accountButton { background: @accent@; color: white; border: none;"
        " border-radius: @16@px; font-weight: 600; font-size: @13@px; }"
        "QToolButton#accountButton::menu-indicator { image: none; width: 0; }"
        "QFrame#frameStatusBar { background: @surface@; border: none;"
        " border-top: 1px solid @line@; }"
        "QFrame#frameStatusBar QLabel { color: @muted@; font-size: @12@px; }"
        "QLabel[dot=\"success\"] { background: @successDot@; border-radius: @4@px; }"
        "QLabel[dot=\"warning\"] { background: @warningDot@; border-radius: @4@px; }"
        "QWidget#loadingLine { background: @accent@; }"
        "QScrollArea#contentArea { background: @canvas@; border: none; }"
        "QWidget#contentCanvas { background: @canvas@; }"
        // A screen that scrolls by itself shows on the frame's canvas, not on a grey viewport.
        "QScrollArea#contentArea QScrollArea { background: transparent; border: none; }"
        "QScrollArea#contentArea QScrollArea > QWidget > QWidget { background: @canvas@; }");
    // Each pair maps a marker to a colour name. accentSoft and accentText borrow the Gold tone's
    // background and foreground, and the two dot colours are fixed values rather than Theme
    // colours, so they do not follow the theme.
    const QList<std::pair<const char *, QString>> colours = {
        {"@text@", Theme::text().name()},
        {"@muted@", Theme::mutedText().name()},
        {"@surface@", Theme::surface().name()},
        {"@canvas@", Theme::canvas().name()},
        {"@line@", Theme::line().name()},
        {"@hover@", Theme::hover().name()},
        {"@accent@", Theme::accent().name()},
        {"@accentSoft@", Theme::tone(Tone::Gold).background.name()},
        {"@accentText@", Theme::tone(Tone::Gold).foreground.name()},
        {"@successDot@", QColor(0x16, 0xa3, 0x4a).name()},
        {"@warningDot@", QColor(0xf5, 0x9e, 0x0b).name()},
    };
    // Every marker is closed by @ on both sides, so "@accent@" cannot match inside "@accentSoft@"
    // or "@accentText@" and the order of the list does not matter; each replace changes every
    // occurrence, such as "@line@" in all the borders at once.
    for (const auto &[name, value] : colours)
        sheet.replace(QLatin1String(name), value);
    // After the colour pass the sheet still holds only the numeric markers such as "@6@px" when it
    // reaches Theme::scaled.
    return Theme::scaled(sheet);
}

} // namespace tamrik
