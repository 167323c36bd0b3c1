#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "core/tone.h"

namespace tamrik {

struct ToneColors
{
    QColor foreground;
    QColor background;
    QColor border;
};

// The one source of sizes and colours for every widget. Sizes are design pixels multiplied by the
// zoom, so a zoom change only needs the style sheet and fonts rebuilt from here.
class Theme
{
public:
    static constexpr double kMinZoom = 0.8;
    static constexpr double kMaxZoom = 1.5;

    static double zoom();
    // Clamped to [kMinZoom, kMaxZoom].
    static void setZoom(double zoom);
    static int px(double designPixels);

    static ToneColors tone(Tone tone);
    static QColor accent();
    static QColor text();
    static QColor mutedText();
    static QColor surface();
    static QColor canvas();
    static QColor line();
    // The tint of a hovered row or menu entry.
    static QColor hover();

    static QFont font(double designPixels, QFont::Weight weight = QFont::Normal);
    // The application style sheet at the current zoom.
    static QString styleSheet();
    // A style sheet with each "@N@" replaced by px(N).
    static QString scaled(const QString &sheet);
};

} // namespace tamrik
