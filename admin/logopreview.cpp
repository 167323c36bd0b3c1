/*
 * Paints a fixed-size miniature of a receipt heading so the user can judge how the logo will look.
 * Every design number below is converted to pixels through sizes::px. paintEvent works from top to
 * bottom: the white rounded sheet, the logo or the product mark on its tile at the top left, the
 * name and caption centred on the mark's middle, a grey bar below whichever of these ends lower,
 * and a centred footer. setLogo only stores the image and schedules a repaint.
 */
#include "admin/logopreview.h"

#include "admin/logosection.h"
#include "core/ui/sizes.h"
#include "host/appidentity.h"
#include "host/brandmark.h"

#include <QPainter>
#include <QPainterPath>

namespace tamrik {

namespace {

constexpr int kWidth = 256; // 16 rem
constexpr int kHeight = 150;
constexpr int kPadding = 14;
// The heading in miniature: the logo in proportion within this box, beside the name.
constexpr int kMiniLogoMaxHeight = 36;
// A logo is scaled to fit within 84 × 36, keeping its aspect ratio, and is never enlarged beyond
// its own width.
constexpr int kMiniLogoMaxWidth = 84;
// The side of the dark square that stands in for a missing logo, and the margin around the mark
// inside it.
constexpr int kTile = 40;
constexpr int kTileInset = 7;
// The grey bar standing for the receipt's lines, and the type of the miniature.
constexpr int kBarHeight = 36;
constexpr int kNameSize = 13;
constexpr int kSmallPrint = 9;

// The dark tile the product mark stands on where no logo is stored.
const QColor kTileColour(0x1f, 0x29, 0x37);

} // namespace

LogoPreview::LogoPreview(const QString &businessName, QWidget *parent)
    : QWidget(parent)
    , m_businessName(businessName)
{
    sizes::setFixedSize(this, kWidth, kHeight);
    setAccessibleName(QStringLiteral("Logo preview"));
}

void LogoPreview::setLogo(const QImage &logo)
{
    m_logo = logo;
    update();
}

QSize LogoPreview::sizeHint() const
{
    // Uses the same converted numbers as the fixed size, so layouts ask for exactly that size.
    return {sizes::px(this, kWidth), sizes::px(this, kHeight)};
}

void LogoPreview::paintEvent(QPaintEvent *)
{
    const auto px = [this](DesignSize size) {
        return sizes::px(this, size);
    };
    const auto font = [this](double size, QFont::Weight weight = QFont::Normal) {
        return sizes::themeFont(this, size, weight);
    };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset keeps the thin antialiased border inside the widget instead of half
    // clipped at its edges.
    const QRectF sheet = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Theme::line());
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(sheet, px(Space::Small), px(Space::Small));

    const int pad = px(kPadding);
    QRectF mark;
    if (!m_logo.isNull()) {
        // A 600 × 240 logo is limited by the width and gives 84 × 33.6 at unit scale.
        const QSizeF fitted
            = QSizeF(m_logo.size())
                  .scaled(px(kMiniLogoMaxWidth), px(kMiniLogoMaxHeight), Qt::KeepAspectRatio);
        // A small 40 × 16 logo would fit as 84 × 33.6; because that is wider than the image
        // itself, it is drawn at its own 40 × 16.
        const QSizeF shown = fitted.width() > m_logo.width() ? QSizeF(m_logo.size()) : fitted;
        mark = QRectF(QPointF(pad, pad), shown);
        painter.drawImage(mark, m_logo);
    } else {
        mark = QRectF(pad, pad, px(kTile), px(kTile));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTileColour);
        painter.drawRoundedRect(mark, px(Space::Snug), px(Space::Snug));
        const double inset = px(kTileInset);
        const double markWidth = mark.width() - 2 * inset;
        // The mark is the tile's width minus both insets (26 at unit scale), keeps the brand
        // mark's proportions and is centred vertically in the tile.
        const double markHeight = markWidth * kBrandMarkHeight / kBrandMarkWidth;
        paintBrandMark(
            painter,
            QRectF(mark.left() + inset, mark.center().y() - markHeight / 2, markWidth, markHeight));
    }

    const double textLeft = mark.right() + px(Space::Cosy);
    const double textWidth = width() - pad - textLeft;
    QFont nameFont = font(kNameSize, QFont::Bold);
    painter.setFont(nameFont);
    painter.setPen(Theme::text());
    const QFontMetricsF nameMetrics(nameFont);
    // The name takes the line just above the mark's centre and the caption the line just below, so
    // the pair is centred on the mark whatever its height.
    const double nameTop = mark.center().y() - nameMetrics.height();
    painter.drawText(QRectF(textLeft, nameTop, textWidth, nameMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(m_businessName, Qt::ElideRight, textWidth));
    const QFont captionFont = font(kSmallPrint);
    painter.setFont(captionFont);
    painter.setPen(Theme::mutedText());
    painter.drawText(
        QRectF(textLeft, mark.center().y(), textWidth, QFontMetricsF(captionFont).height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        kPreviewCaption.toString());

    // The bar starts a medium space below either the mark's bottom or the end of the two text
    // lines, whichever is lower, so a short logo does not pull the bar up into the text.
    const double barTop
        = std::max(mark.bottom(), mark.center().y() + nameMetrics.height()) + px(Space::Medium);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::line());
    painter.drawRoundedRect(
        QRectF(pad, barTop, width() - 2 * pad, px(kBarHeight)), px(Space::Tight), px(Space::Tight));

    const QFont footFont = font(kSmallPrint);
    const QFontMetricsF footMetrics(footFont);
    const QString powered = kPoweredBy.toString();
    const QFont productFont = font(kSmallPrint, QFont::Bold);
    const double markW = px(Extent::IconSmall);
    const double markH = markW * kBrandMarkHeight / kBrandMarkWidth;
    // The width of the whole footer line: mark, gap and both text runs, each measured in its own
    // font, so x centres the line as one piece.
    const double total = markW + px(Space::Tight) + footMetrics.horizontalAdvance(powered)
                         + QFontMetricsF(productFont).horizontalAdvance(kProductName);
    double x = (width() - total) / 2;
    // The footer row sits one padding above the bottom edge.
    const double footY = height() - pad - footMetrics.height();
    paintBrandMark(painter, QRectF(x, footY + (footMetrics.height() - markH) / 2, markW, markH));
    x += markW + px(Space::Tight);
    painter.setFont(footFont);
    painter.setPen(Theme::mutedText());
    // Both texts use the foot font's ascent as their baseline, so the bold product name lines up
    // with the regular text.
    painter.drawText(QPointF(x, footY + footMetrics.ascent()), powered);
    x += footMetrics.horizontalAdvance(powered);
    painter.setFont(productFont);
    painter.drawText(QPointF(x, footY + footMetrics.ascent()), kProductName);
}

} // namespace tamrik

#include "moc_logopreview.cpp"
