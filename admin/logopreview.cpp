#include "admin/logopreview.h"

#include "admin/logosection.h"
#include "core/ui/theme.h"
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
constexpr int kLogoMaxHeight = 36;
constexpr int kLogoMaxWidth = 84;
constexpr int kTile = 40;

// The dark tile the product mark stands on where no logo is stored.
const QColor kTileColour(0x1f, 0x29, 0x37);

} // namespace

LogoPreview::LogoPreview(const QString &businessName, QWidget *parent)
    : QWidget(parent)
    , m_businessName(businessName)
{
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("Logo preview"));
}

void LogoPreview::setLogo(const QImage &logo)
{
    m_logo = logo;
    update();
}

QSize LogoPreview::sizeHint() const
{
    return {Theme::px(kWidth), Theme::px(kHeight)};
}

void LogoPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF sheet = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Theme::line());
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(sheet, Theme::px(8), Theme::px(8));

    const int pad = Theme::px(kPadding);
    QRectF mark;
    if (!m_logo.isNull()) {
        const QSizeF fitted
            = QSizeF(m_logo.size())
                  .scaled(Theme::px(kLogoMaxWidth), Theme::px(kLogoMaxHeight), Qt::KeepAspectRatio);
        const QSizeF shown = fitted.width() > m_logo.width() ? QSizeF(m_logo.size()) : fitted;
        mark = QRectF(QPointF(pad, pad), shown);
        painter.drawImage(mark, m_logo);
    } else {
        mark = QRectF(pad, pad, Theme::px(kTile), Theme::px(kTile));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kTileColour);
        painter.drawRoundedRect(mark, Theme::px(6), Theme::px(6));
        const double inset = Theme::px(7);
        const double markWidth = mark.width() - 2 * inset;
        const double markHeight = markWidth * kBrandMarkHeight / kBrandMarkWidth;
        paintBrandMark(
            painter,
            QRectF(mark.left() + inset, mark.center().y() - markHeight / 2, markWidth, markHeight));
    }

    const double textLeft = mark.right() + Theme::px(10);
    const double textWidth = width() - pad - textLeft;
    QFont nameFont = Theme::font(13, QFont::Bold);
    painter.setFont(nameFont);
    painter.setPen(Theme::text());
    const QFontMetricsF nameMetrics(nameFont);
    const double nameTop = mark.center().y() - nameMetrics.height();
    painter.drawText(QRectF(textLeft, nameTop, textWidth, nameMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(m_businessName, Qt::ElideRight, textWidth));
    const QFont captionFont = Theme::font(9);
    painter.setFont(captionFont);
    painter.setPen(Theme::mutedText());
    painter.drawText(
        QRectF(textLeft, mark.center().y(), textWidth, QFontMetricsF(captionFont).height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        kPreviewCaption.toString());

    const double barTop
        = std::max(mark.bottom(), mark.center().y() + nameMetrics.height()) + Theme::px(12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::line());
    painter.drawRoundedRect(
        QRectF(pad, barTop, width() - 2 * pad, Theme::px(36)), Theme::px(4), Theme::px(4));

    const QFont footFont = Theme::font(9);
    const QFontMetricsF footMetrics(footFont);
    const QString powered = kPoweredBy.toString();
    const QFont productFont = Theme::font(9, QFont::Bold);
    const double markW = Theme::px(14);
    const double markH = markW * kBrandMarkHeight / kBrandMarkWidth;
    const double total = markW + Theme::px(4) + footMetrics.horizontalAdvance(powered)
                         + QFontMetricsF(productFont).horizontalAdvance(kProductName);
    double x = (width() - total) / 2;
    const double footY = height() - pad - footMetrics.height();
    paintBrandMark(painter, QRectF(x, footY + (footMetrics.height() - markH) / 2, markW, markH));
    x += markW + Theme::px(4);
    painter.setFont(footFont);
    painter.setPen(Theme::mutedText());
    painter.drawText(QPointF(x, footY + footMetrics.ascent()), powered);
    x += footMetrics.horizontalAdvance(powered);
    painter.setFont(productFont);
    painter.drawText(QPointF(x, footY + footMetrics.ascent()), kProductName);
}

} // namespace tamrik
