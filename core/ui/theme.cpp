#include "core/ui/theme.h"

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

QFont Theme::font(double designPixels, QFont::Weight weight)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(px(designPixels));
    font.setWeight(weight);
    return font;
}

QString Theme::styleSheet()
{
    return QStringLiteral(
               "QWidget { color: %1; font-size: %2px; }"
               "QMainWindow, QDialog { background: %3; }"
               "QLineEdit, QPlainTextEdit, QComboBox { background: %4; border: 1px solid %5;"
               " border-radius: %6px; padding: %7px %8px; }"
               "QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: %9; }"
               "QPushButton { background: %4; border: 1px solid %5; border-radius: %6px;"
               " padding: %7px %10px; }"
               "QPushButton:default { background: %9; color: white; border-color: %9; }"
               "QPushButton:disabled { color: %11; }")
               .arg(rgb(text()))
               .arg(px(14))
               .arg(rgb(canvas()))
               .arg(rgb(surface()))
               .arg(rgb(line()))
               .arg(px(6))
               .arg(px(6))
               .arg(px(10))
               .arg(rgb(accent()))
               .arg(px(14))
               .arg(rgb(mutedText()))
           // A control whose form field shows an error.
           + QStringLiteral("*[invalid=\"true\"] { border-color: %1; }")
                 .arg(rgb(tone(Tone::Danger).foreground));
}

} // namespace tamrik
