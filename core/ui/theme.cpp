/*
 * Builds the application style sheet along with the colour, size and font tokens that the sheet
 * and painting code share. styleSheet writes its rules with placeholders. It splices in rule
 * blocks that loop over the tones or describe the signed-in frame, then replaces each colour name
 * with a hex colour taken from the Theme accessors or a tone. Finally it turns each @N@ into N
 * design pixels at the zoom. px does the rounding for the sheet, Theme::font and painted sizes, so
 * a size set in code matches the same size written in the sheet at any zoom.
 */
#include "core/ui/theme.h"

#include <QList>
#include <QRegularExpression>
#include <QtGlobal>

namespace tamrik {

namespace {

// Produces the #rrggbb form the sheet expects; alpha is dropped, so a translucent colour would be
// written as opaque.
QString rgb(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

// These are the tones that the toneBox and notice blocks loop over, each giving one set of rules
// keyed by Theme::toneName. A tone left out of this list gets no box or notice rules.
constexpr Tone kTones[] = {Tone::Success, Tone::Warning, Tone::Danger, Tone::Gold, Tone::Neutral};

// A message box in a tone: toneBox="<tone>".
QString toneBoxRules()
{
    // These rules get their final hex colours here, while the @6@ and @10@ sizes stay as
    // placeholders for scaled to convert later. For Success, the first selector reads
    // QFrame[toneBox="success"].
    QString rules;
    for (const Tone tone : kTones) {
        // Theme::tone supplies the colours and toneName supplies the selector value, so both stay
        // keyed to the same tone.
        const ToneColors colours = Theme::tone(tone);
        // A frame in a tone holds its own labels and buttons, so it sets no text colour.
        rules += QStringLiteral("QFrame[toneBox=\"%1\"] { background: %2; border: 1px solid %3;"
                                " border-radius: @6@px; }")
                     .arg(Theme::toneName(tone), rgb(colours.background), rgb(colours.border));
        // A label used directly as the box gets the tone's foreground and inner padding as well as
        // the box's background and border, since it carries the text itself.
        rules += QStringLiteral("QLabel[toneBox=\"%1\"] { color: %2; background: %3;"
                                " border: 1px solid %4; border-radius: @6@px; padding: @10@px; }")
                     .arg(Theme::toneName(tone),
                          rgb(colours.foreground),
                          rgb(colours.background),
                          rgb(colours.border));
    }
    return rules;
}

// A notice card in a tone (QFrame#notice with tone="<tone>") and the text and close on it.
QString noticeRules()
{
    QString rules;
    for (const Tone tone : kTones) {
        const ToneColors colours = Theme::tone(tone);
        // The %1 marker appears three times, and QString::arg fills every occurrence, so one tone
        // name serves the frame selector and both descendant selectors. The card's labels and tool
        // buttons lose their own background and border so the tone shows through.
        rules += QStringLiteral("QFrame#notice[tone=\"%1\"] { background: %2;"
                                " border: 1px solid %3; border-radius: @8@px; }"
                                "QFrame#notice[tone=\"%1\"] QLabel,"
                                " QFrame#notice[tone=\"%1\"] QToolButton { color: %4;"
                                " background: transparent; border: none; }")
                     .arg(Theme::toneName(tone),
                          rgb(colours.background),
                          rgb(colours.border),
                          rgb(colours.foreground));
    }
    return rules;
}

// The frame around a signed-in screen: menu bar, sidebar, header, status bar, content.
QString frameRules()
{
    // Unlike the tone blocks, these rules keep colour names such as @surface@ as placeholders, so
    // styleSheet must splice this block in before its colour pass or the names would reach Qt
    // unreplaced.
    return QStringLiteral(
        "QMenuBar#frameMenuBar { background: @surface@; border-bottom: 1px solid @line@;"
        " padding: 0 @6@px; }"
        "QMenuBar#frameMenuBar::item { padding: @6@px @10@px; border-radius: @4@px;"
        " background: transparent; }"
        "QMenuBar#frameMenuBar::item:selected { background: @hover@; }"
        "QFrame#sidebar { background: @surface@; border: none;"
        " border-right: 1px solid @line@; }"
        "QFrame#sidebar QScrollArea, QFrame#sidebar QScrollArea > QWidget > QWidget"
        " { background: transparent; }"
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
        "QLabel[keyCap=\"true\"][shortcut=\"true\"] { color: @text@; padding: @2@px @6@px;"
        " font-family: monospace; }"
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
}

// The sheet with each "@N@" replaced by N design pixels at the zoom.
QString scaled(const QString &sheet, double zoom)
{
    // The pattern is compiled once for all calls. It matches only digits between at-signs, so a
    // name written as @name@ is never read as a size.
    static const QRegularExpression size(QStringLiteral("@(\\d+)@"));
    QString result;
    qsizetype last = 0;
    // The sheet is rebuilt piece by piece into a new string, so inserting a number never shifts
    // the offsets of later matches, which all refer to the original sheet.
    for (auto it = size.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(sheet).mid(last, match.capturedStart() - last);
        // At zoom 1.5, "@10@px" becomes "15px" and "@7@px" becomes "11px", since 10.5 rounds away
        // from zero. Zoom 1 leaves every number as written, and a border written as plain 1px has
        // no at-signs, so it stays 1px at any zoom.
        result += QString::number(Theme::px(match.captured(1).toInt(), zoom));
        last = match.capturedEnd();
    }
    // Appends the text after the last match, which is the whole sheet when nothing matched.
    result += QStringView(sheet).mid(last);
    return result;
}

} // namespace

int Theme::px(double designPixels, double zoom)
{
    // Halves round away from zero: 6 design pixels at zoom 1.25 are 7.5, which becomes 8. Sheet
    // sizes, font sizes and Skeleton corners all go through here.
    return qRound(designPixels * zoom);
}

// Each tone's three colours are fixed. styleSheet uses the foreground as a text colour, the
// background for soft fills and the border for lines, so changing a colour here restyles every
// rule built from it.
ToneColors Theme::tone(Tone tone)
{
    switch (tone) {
    case Tone::Success:
        return {QColor(0x16, 0x65, 0x34), QColor(0xdc, 0xfc, 0xe7), QColor(0x86, 0xef, 0xac)};
    case Tone::Warning:
        return {QColor(0x92, 0x40, 0x0e), QColor(0xfe, 0xf3, 0xc7), QColor(0xfc, 0xd3, 0x4d)};
    case Tone::Danger:
        return {QColor(0x99, 0x1b, 0x1b), QColor(0xfe, 0xe2, 0xe2), QColor(0xfc, 0xa5, 0xa5)};
    case Tone::Gold:
        return {QColor(0x85, 0x4d, 0x0e), QColor(0xfe, 0xf9, 0xc3), QColor(0xea, 0xb3, 0x08)};
    // Neutral, and any value the switch does not list, leaves the switch and gets the neutral set
    // below.
    case Tone::Neutral:
        break;
    }
    return {QColor(0x37, 0x41, 0x51), QColor(0xf3, 0xf4, 0xf6), QColor(0xd1, 0xd5, 0xdb)};
}

QString Theme::toneName(Tone tone)
{
    switch (tone) {
    case Tone::Success:
        return QStringLiteral("success");
    case Tone::Warning:
        return QStringLiteral("warning");
    case Tone::Danger:
        return QStringLiteral("danger");
    case Tone::Gold:
        return QStringLiteral("gold");
    // Neutral and any unlisted value give "neutral", the value the toneBox and notice selectors
    // use for the neutral colours.
    case Tone::Neutral:
        break;
    }
    return QStringLiteral("neutral");
}

// These are the base palette. styleSheet reads each colour through a placeholder name, and also
// derives the darker primary-button hover shade from the accent.
QColor Theme::accent()
{
    return QColor(0xb4, 0x83, 0x0c);
}

QColor Theme::text()
{
    return QColor(0x11, 0x18, 0x27);
}

QColor Theme::mutedText()
{
    return QColor(0x6b, 0x72, 0x80);
}

QColor Theme::surface()
{
    return QColor(0xff, 0xff, 0xff);
}

QColor Theme::canvas()
{
    return QColor(0xf8, 0xf7, 0xf4);
}

QColor Theme::line()
{
    return QColor(0xe5, 0xe7, 0xeb);
}

QColor Theme::hover()
{
    return QColor(0xf6, 0xf4, 0xee);
}

// No placeholder in the style sheet maps to this colour.
QColor Theme::chartSeries()
{
    return QColor(0xd9, 0x77, 0x06);
}

QFont Theme::font(double designPixels, double zoom, QFont::Weight weight)
{
    // The family is fixed by name; when it is not installed, Qt's font matching substitutes
    // another family.
    QFont font(QStringLiteral("DejaVu Sans"));
    // This sets a pixel size rather than a point size, so text scales with the zoom exactly as
    // sheet sizes do: 13 design pixels at zoom 1.5 give 20.
    font.setPixelSize(px(designPixels, zoom));
    font.setWeight(weight);
    return font;
}

// The sheet uses three kinds of placeholder: @name@ for a rule block, @name@ for a colour, and @N@
// for N design pixels. The sheet is rebuilt from scratch on each call, so at a new zoom every @N@
// size, padding, radius and font size is scaled again, while plain 1px borders stay as they are.
QString Theme::styleSheet(double zoom)
{
    // Placeholders: @text@ colour names and sizes, so the sheet reads as the style it is.
    QString sheet = QStringLiteral(
        "QWidget { color: @text@; font-size: @14@px; }"
        "QMainWindow, QDialog { background: @canvas@; }"
        "QToolTip { background: @text@; color: white; border: none; padding: @4@px @8@px; }"
        "QLineEdit, QPlainTextEdit, QComboBox { background: @surface@; border: 1px solid @line@;"
        " border-radius: @6@px; padding: @6@px @10@px; min-height: @20@px;"
        " selection-background-color: @accentSoft@; selection-color: @text@; }"
        "QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: @accent@; }"
        // A control whose form field shows an error.
        "*[invalid=\"true\"] { border-color: @dangerText@; }"
        "QLineEdit:disabled, QComboBox:disabled { background: @canvas@; color: @muted@; }"
        "QComboBox::drop-down { border: none; width: @24@px; }"
        "QComboBox::down-arrow { image: url(:/tamrik/icons/chevron-down.svg);"
        " width: @14@px; height: @14@px; }"
        "QComboBox QAbstractItemView { background: @surface@; border: 1px solid @line@;"
        " selection-background-color: @hover@; selection-color: @text@; outline: 0;"
        " padding: @4@px; }"
        "QPushButton { background: @surface@; border: 1px solid @line@; border-radius: @6@px;"
        " padding: @7@px @14@px; font-weight: 500; }"
        "QPushButton:hover { background: @hover@; }"
        "QPushButton:pressed { background: @line@; }"
        "QPushButton:focus { border-color: @accent@; }"
        "QPushButton:default, QPushButton[variant=\"primary\"] { background: @accent@;"
        " color: white; border-color: @accent@; }"
        "QPushButton:default:hover, QPushButton[variant=\"primary\"]:hover {"
        " background: @accentDark@; border-color: @accentDark@; }"
        "QPushButton[variant=\"danger\"] { background: @danger@; color: white;"
        " border-color: @danger@; }"
        "QPushButton[variant=\"ghost\"] { background: transparent; border-color: transparent; }"
        "QPushButton[variant=\"ghost\"]:hover { background: @hover@; }"
        // "size" is also QWidget's own property, so a button can only be made small through
        // buttonSize; the older selector stays for the buttons that still set it.
        "QPushButton[size=\"small\"], QPushButton[buttonSize=\"small\"] { font-size: @13@px;"
        " padding: @4@px @10@px; }"
        "QPushButton[variant=\"icon\"] { background: transparent; border-color: transparent;"
        " padding: @4@px; }"
        "QPushButton[variant=\"icon\"]:hover { background: @hover@; }"
        "QPushButton:disabled, QPushButton[variant=\"primary\"]:disabled { color: @muted@;"
        " background: @canvas@; border-color: @line@; }"
        "QPushButton::menu-indicator { width: 0; image: none; }"
        "QMenu { background: @surface@; border: 1px solid @line@; border-radius: @8@px;"
        " padding: @4@px; }"
        "QMenu::item { padding: @7@px @14@px @7@px @10@px; border-radius: @4@px; }"
        "QMenu::item:selected { background: @hover@; }"
        "QMenu::icon { padding-left: @6@px; }"
        "QFrame[card=\"true\"] { background: @surface@; border: 1px solid @line@;"
        " border-radius: @10@px; }"
        "QLabel[textRole=\"muted\"] { color: @muted@; font-size: @13@px; }"
        "QLabel[textRole=\"caption\"] { color: @muted@; font-size: @12@px; font-weight: 500; }"
        "QLabel[textRole=\"title\"] { font-size: @24@px; font-weight: 600; }"
        "QLabel[textRole=\"section\"] { font-size: @16@px; font-weight: 600; }"
        "QLabel[textRole=\"danger\"] { color: @danger@; }"
        "QLabel[textRole=\"figure\"] { font-size: @24@px; font-weight: 600; }"
        "QLabel[textRole=\"figure\"][tone=\"success\"] { color: @successText@; }"
        "QLabel[textRole=\"figure\"][tone=\"warning\"] { color: @warningText@; }"
        "QLabel[textRole=\"figure\"][tone=\"danger\"] { color: @dangerText@; }"
        "QTableView { background: @surface@; border: none; gridline-color: transparent;"
        " selection-background-color: @hover@; selection-color: @text@; outline: 0; }"
        "QHeaderView { background: @surface@; border: none; }"
        "QHeaderView::section { background: @surface@; color: @muted@; font-size: @12@px;"
        " font-weight: 500; border: none; border-bottom: 2px solid @line@;"
        " padding: @8@px @12@px; }"
        "QScrollBar:vertical { background: transparent; width: @10@px; margin: @2@px; }"
        "QScrollBar::handle:vertical { background: @line@; border-radius: @3@px;"
        " min-height: @24@px; }"
        "QScrollBar:horizontal { background: transparent; height: @10@px; margin: @2@px; }"
        "QScrollBar::handle:horizontal { background: @line@; border-radius: @3@px;"
        " min-width: @24@px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
        // Dressed like the line fields.
        "QDateEdit { background: @surface@; border: 1px solid @line@; border-radius: @6@px;"
        " padding: @6@px @10@px; min-height: @20@px; }"
        "QDateEdit:focus { border-color: @accent@; }"
        "QDateEdit::drop-down { border: none; width: @24@px; }"
        "QDateEdit::down-arrow { image: url(:/tamrik/icons/chevron-down.svg);"
        " width: @14@px; height: @14@px; }"
        "QLabel[textTone=\"text\"] { color: @text@; }"
        "QLabel[textTone=\"muted\"] { color: @muted@; }"
        "QLabel[textTone=\"success\"] { color: @successText@; }"
        "QLabel[textTone=\"warning\"] { color: @warningText@; }"
        "QLabel[textTone=\"danger\"] { color: @dangerText@; }"
        "QLabel[textRole=\"small\"] { font-size: @12@px; }"
        "QLabel[textRole=\"note\"] { font-size: @13@px; }"
        "QLabel[textRole=\"subtitle\"] { font-size: @22@px; font-weight: 600; }"
        "*[weight=\"medium\"] { font-weight: 500; }"
        "*[weight=\"semibold\"] { font-weight: 600; }"
        "*[weight=\"bold\"] { font-weight: 700; }"
        "@toneBoxes@"
        "QLabel[banner=\"warning\"] { color: @warningText@; background: @warningBack@;"
        " border: 1px solid @warningLine@; border-radius: @8@px; padding: @12@px; }"
        "QFrame[mutedBox=\"true\"] { background: @canvas@; border: 1px solid @line@;"
        " border-radius: @6@px; }"
        "QFrame[divider=\"true\"] { background: @line@; }"
        "QLabel[iconDisc=\"true\"] { background: @accentSoft@; border-radius: @24@px; }"
        // An outlined button whose action cannot be taken back ("Remove" in a row).
        "QPushButton[textTone=\"danger\"] { color: @dangerText@; }"
        "QPushButton[task=\"true\"] QLabel { background: transparent; }"
        "QPushButton[task=\"true\"][variant=\"primary\"] QLabel { color: white; }"
        "QPushButton[variant=\"link\"] { border: none; padding: 0; color: @accent@;"
        " text-align: left; background: transparent; }"
        "QPushButton[variant=\"link\"]:hover { text-decoration: underline; }"
        "QPushButton[variant=\"link\"]:focus { text-decoration: underline; outline: none; }"
        "QPushButton[variant=\"destructive\"], QPushButton[variant=\"destructive\"]:hover,"
        " QPushButton[variant=\"destructive\"]:pressed { background: @dangerText@; color: white;"
        " border-color: @dangerText@; }"
        "QPushButton[variant=\"destructive\"]:disabled { background: @dangerLine@; color: white;"
        " border-color: @dangerText@; }"
        // The buttons of a choice toggle join into one bar.
        "QPushButton[segment=\"first\"] { border-radius: 0; border-top-left-radius: @6@px;"
        " border-bottom-left-radius: @6@px; }"
        "QPushButton[segment=\"middle\"] { border-radius: 0; }"
        "QPushButton[segment=\"last\"] { border-radius: 0; border-top-right-radius: @6@px;"
        " border-bottom-right-radius: @6@px; }"
        "QPushButton[segment]:checked { background: @accentSoft@; color: @accentText@;"
        " border-color: @accent@; }"
        // Room on the right for the export button's drawn chevron.
        "QPushButton[menuButton=\"true\"] { padding-right: @34@px; }"
        "QFrame#modalDialog { background: @surface@; border: 1px solid @line@;"
        " border-radius: @12@px; }"
        "QFrame#comboList { background: @surface@; border: 1px solid @line@;"
        " border-radius: @6@px; }"
        "QFrame#comboList QListWidget { border: none; background: transparent; }"
        "QLabel#comboMessage { color: @muted@; padding: @8@px; }"
        "@notices@"
        "QTextEdit#receiptDocument { background: transparent; border: none; padding: 0; }"
        "QFrame#signInCard { background: @surface@; border: 1px solid @line@;"
        " border-radius: @8@px; }"
        "QLabel[brand=\"panel\"] { color: #f4f1ea; font-size: @30@px; font-weight: 600;"
        " letter-spacing: @9@px; }"
        "QLabel[brand=\"column\"] { color: @text@; font-size: @22@px; font-weight: 600;"
        " letter-spacing: @7@px; }"
        "QLabel#brandSystem { color: @brandGold@; font-size: @13@px; font-weight: 500;"
        " letter-spacing: @2@px; }"
        "QLabel#brandVersion { color: #8a847a; }"
        "QFrame#recoveryCodePanel { background: @warningBack@; border: 1px solid @warningLine@;"
        " border-radius: @8@px; }"
        "QFrame#recoveryCodePanel QLabel { color: @warningText@; }"
        "QLabel#recoveryCode { background: @surface@; border: 1px solid @warningLine@;"
        " border-radius: @6@px; padding: @10@px; font-size: @17@px; font-weight: 600;"
        " letter-spacing: @3@px; }"
        "QLineEdit[code=\"true\"] { letter-spacing: @1@px; }"
        "@frame@");
    // The three blocks go in first, because the frame rules still hold colour names for the pass
    // below and all three blocks hold @N@ sizes for scaled. Each block marker appears once in the
    // literal, so each block is inserted once.
    sheet.replace(QLatin1String("@toneBoxes@"), toneBoxRules());
    sheet.replace(QLatin1String("@notices@"), noticeRules());
    sheet.replace(QLatin1String("@frame@"), frameRules());
    // Several entries are derived. accentDark is the accent with its value divided by 1.15.
    // accentSoft and accentText are Gold's background and foreground. A tone's Text, Line and Back
    // names map to that tone's foreground, border and background. The danger button, the brand
    // gold and the two status dots use fixed colours outside the tone table.
    const QList<std::pair<const char *, QString>> colours = {
        {"@text@", rgb(text())},
        {"@muted@", rgb(mutedText())},
        {"@surface@", rgb(surface())},
        {"@canvas@", rgb(canvas())},
        {"@line@", rgb(line())},
        {"@hover@", rgb(hover())},
        {"@accent@", rgb(accent())},
        {"@accentDark@", rgb(accent().darker(115))},
        {"@accentSoft@", rgb(tone(Tone::Gold).background)},
        {"@danger@", rgb(QColor(0xb9, 0x1c, 0x1c))},
        {"@successText@", rgb(tone(Tone::Success).foreground)},
        {"@warningText@", rgb(tone(Tone::Warning).foreground)},
        {"@dangerText@", rgb(tone(Tone::Danger).foreground)},
        {"@dangerLine@", rgb(tone(Tone::Danger).border)},
        {"@warningBack@", rgb(tone(Tone::Warning).background)},
        {"@warningLine@", rgb(tone(Tone::Warning).border)},
        {"@accentText@", rgb(tone(Tone::Gold).foreground)},
        {"@brandGold@", rgb(QColor(0xc8, 0xa5, 0x5a))},
        {"@successDot@", rgb(QColor(0x16, 0xa3, 0x4a))},
        {"@warningDot@", rgb(QColor(0xf5, 0x9e, 0x0b))},
    };
    // Every occurrence of each name is replaced. Each name ends in an at-sign, so @accent@ never
    // matches inside @accentDark@ and the list order does not matter. A hex colour contains no
    // at-signs, so a replacement cannot form a new placeholder.
    for (const auto &[name, value] : colours)
        sheet.replace(QLatin1String(name), value);
    // Sizes are scaled only after every block and colour is in place, so the sizes inside the
    // spliced blocks are scaled too.
    return scaled(sheet, zoom);
}

} // namespace tamrik
