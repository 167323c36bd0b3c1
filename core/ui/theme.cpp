#include "core/ui/theme.h"

#include <QList>
#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>

namespace tamrik {

namespace {
double g_zoom = 1.0;

QString rgb(const QColor &c)
{
    return c.name(QColor::HexRgb);
}
} // namespace

double Theme::zoom()
{
    return g_zoom;
}

void Theme::setZoom(double zoom)
{
    g_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
}

int Theme::px(double designPixels)
{
    return qRound(designPixels * g_zoom);
}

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
    case Tone::Neutral:
        break;
    }
    return {QColor(0x37, 0x41, 0x51), QColor(0xf3, 0xf4, 0xf6), QColor(0xd1, 0xd5, 0xdb)};
}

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

QFont Theme::font(double designPixels, QFont::Weight weight)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(px(designPixels));
    font.setWeight(weight);
    return font;
}

QString Theme::styleSheet()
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
        "QPushButton[size=\"small\"] { font-size: @13@px; padding-top: @4@px;"
        " padding-bottom: @4@px; padding-left: @10@px; }"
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
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }");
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
    };
    for (const auto &[name, value] : colours)
        sheet.replace(QLatin1String(name), value);
    return scaled(sheet);
}

QString Theme::scaled(const QString &sheet)
{
    static const QRegularExpression size(QStringLiteral("@(\\d+)@"));
    QString result;
    qsizetype last = 0;
    for (auto it = size.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(sheet).mid(last, match.capturedStart() - last);
        result += QString::number(px(match.captured(1).toInt()));
        last = match.capturedEnd();
    }
    result += QStringView(sheet).mid(last);
    return result;
}

} // namespace tamrik
