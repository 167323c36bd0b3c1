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

// Gaps between widgets and insets around them, in design pixels: a scale from a hairline to the
// margin of a page.
enum class Space : int {
    None = 0,
    Hairline = 2,
    Tight = 4,
    Snug = 6,
    Small = 8,
    Cosy = 10,
    Medium = 12,
    Roomy = 14,
    Large = 16,
    Larger = 18,
    Card = 20, // inside a card
    Page = 24, // around a page
    PageWide = 28,
    Huge = 32,
    Vast = 48,
};

// Sizes of controls, icons and columns, in design pixels.
enum class Extent : int {
    Hairline = 1,
    Dot = 8,
    IconSmall = 14,
    Icon = 16,
    IconNav = 18,
    IconMedium = 20,
    IconLarge = 24,
    IconHuge = 32,
    Avatar = 34,
    Button = 36,
    BigButton = 42,
    Disc = 48,
    StatusBar = 28,
    HeaderBar = 56,
    Filter = 128,
    SearchField = 240,
    HeaderSearch = 420,
    Dialog = 420,
    DialogMax = 640,
    SignInColumnMin = 340,
    SignInColumn = 384,
    Reading = 896, // 56 rem: forms and settings
};

// The one source of sizes and colours for every widget. Sizes are design pixels multiplied by the
// zoom of the window they show in (Appearance owns it), so a zoom change rebuilds the style sheet
// from here and re-applies the sizes recorded through core/ui/sizes.h.
class Theme
{
public:
    static constexpr double kMinZoom = 0.8;
    static constexpr double kMaxZoom = 1.5;

    static int px(double designPixels, double zoom);
    static int px(Space space, double zoom) { return px(int(space), zoom); }
    static int px(Extent extent, double zoom) { return px(int(extent), zoom); }

    static ToneColors tone(Tone tone);
    // The tone's name as the style sheet selects it ("success", "warning", …).
    static QString toneName(Tone tone);
    static QColor accent();
    static QColor text();
    static QColor mutedText();
    static QColor surface();
    static QColor canvas();
    static QColor line();
    // The tint of a hovered row or menu entry.
    static QColor hover();
    // The first series colour of a chart.
    static QColor chartSeries();

    static QFont font(double designPixels, double zoom, QFont::Weight weight = QFont::Normal);
    // The application style sheet at a zoom.
    static QString styleSheet(double zoom);
};

} // namespace tamrik
