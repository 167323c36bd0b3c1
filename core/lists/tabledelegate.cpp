/*
 * Paints each cell of a DataTable and reports its size. paint() checks the cell's kinds in a fixed
 * order: placeholder bars while the table shows placeholders, then a link, a badge, CellParts and
 * finally the display text; the first that applies draws the cell. Every size is given in design
 * pixels and scaled by the table's zoom through Theme::px. linkRect() gives the rectangle paint()
 * draws a link into, and sizeHint() measures with the same fonts and padding that paint() uses.
 */
#include "core/lists/tabledelegate.h"

#include "core/lists/datatable.h"
#include "core/lists/tablecells.h"
#include "core/ui/badge.h"
#include "core/ui/icon.h"
#include "core/ui/sizes.h"
#include "core/ui/skeleton.h"
#include "core/ui/theme.h"

#include <QPainter>
#include <QtMath>

namespace tamrik {

namespace {

// The row height in design pixels; rowHeight() scales it by zoom.
constexpr int kRowHeight = 44;

Qt::Alignment alignmentOf(const QModelIndex &index)
{
    const QVariant value = index.data(Qt::TextAlignmentRole);
    // When the model gives no alignment, the cell is left-aligned.
    const auto alignment = value.isValid() ? Qt::Alignment(value.toInt()) : Qt::AlignLeft;
    // Keeps the model's horizontal alignment but always centres the content vertically in the row.
    return (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

QRect textArea(const QRect &cellRect, double zoom)
{
    const int pad = TableDelegate::padding(zoom);
    // Pads only left and right, so content keeps the full row height to centre in.
    return cellRect.adjusted(pad, 0, -pad, 0);
}

constexpr int kPartsIconSize = 16;

QFont cellFont(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    QFont font = option.font;
    const auto style = index.data(CellTextStyleRole).value<CellTextStyle>();
    // Strike-out is set or cleared from the style, so any style other than StruckThrough removes
    // it from the view's font as well.
    font.setStrikeOut(style == CellTextStyle::StruckThrough);
    if (style == CellTextStyle::Bold)
        font.setWeight(QFont::DemiBold);
    return font;
}

// The width of each piece of a CellParts cell, with the gaps between them.
int partsWidth(const CellParts &parts, const QFont &font, double zoom)
{
    const QFontMetrics metrics(font);
    const int gap = Theme::px(Space::Snug, zoom);
    int width = metrics.horizontalAdvance(parts.text);
    // An icon adds its side plus one gap.
    if (!parts.icon.isEmpty())
        width += Theme::px(kPartsIconSize, zoom) + gap;
    if (!parts.mutedText.isEmpty())
        width += gap + metrics.horizontalAdvance(parts.mutedText);
    // Each badge adds a gap before its own width.
    for (const CellBadge &badge : parts.badges)
        width += gap + Badge::sizeFor(badge.text, zoom).width();
    return width;
}

void paintParts(QPainter &painter,
                const QRect &area,
                const CellParts &parts,
                const QFont &font,
                const QColor &textColour,
                Qt::Alignment alignment,
                double zoom)
{
    const QFontMetrics metrics(font);
    const int gap = Theme::px(Space::Snug, zoom);
    int x = area.left();
    // Right alignment starts the pieces where they would end at the right edge, but never left of
    // the area: in an area from x 100 to 199, parts 60 wide start at 140.
    if (alignment & Qt::AlignRight)
        x = std::max(area.left(), area.right() + 1 - partsWidth(parts, font, zoom));
    if (!parts.icon.isEmpty()) {
        const int side = Theme::px(kPartsIconSize, zoom);
        // An invalid icon colour falls back to the muted text colour.
        const QColor colour = parts.iconColor.isValid() ? parts.iconColor : Theme::mutedText();
        painter.drawPixmap(
            QRect(x, area.center().y() - side / 2, side, side),
            iconPixmap(parts.icon, side, colour, painter.device()->devicePixelRatioF()));
        x += side + gap;
    }
    painter.setFont(font);
    const auto drawText = [&](const QString &text, const QColor &colour) {
        // Each text takes only the room that is left. With no room it is skipped; otherwise it is
        // elided to fit and x moves past it.
        const int width = std::min(metrics.horizontalAdvance(text), area.right() + 1 - x);
        if (width <= 0)
            return;
        painter.setPen(colour);
        painter.drawText(QRect(x, area.top(), width, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, width));
        x += width;
    };
    drawText(parts.text, textColour);
    if (!parts.mutedText.isEmpty()) {
        x += gap;
        drawText(parts.mutedText, Theme::mutedText());
    }
    for (const CellBadge &badge : parts.badges) {
        x += gap;
        const QSize size = Badge::sizeFor(badge.text, zoom);
        // A badge that does not fit whole ends the row of badges, because a badge is never cut.
        if (x + size.width() > area.right() + 1)
            break;
        Badge::paint(painter,
                     QRect(QPoint(x, area.center().y() - size.height() / 2), size),
                     badge.tone,
                     badge.text,
                     zoom);
        x += size.width();
    }
}

} // namespace

TableDelegate::TableDelegate(DataTable *table)
    : QStyledItemDelegate(table)
    , m_table(table)
{}

int TableDelegate::padding(double zoom)
{
    // textArea() and sizeHint() both use this padding, so measured and painted widths agree.
    return Theme::px(Space::Medium, zoom);
}

int TableDelegate::rowHeight(double zoom)
{
    return Theme::px(kRowHeight, zoom);
}

QRect TableDelegate::linkRect(const QRect &cellRect,
                              const QModelIndex &index,
                              const QFont &font,
                              double zoom)
{
    const QRect area = textArea(cellRect, zoom);
    const QFontMetrics metrics(font);
    // Elided to the padded width, so the rectangle never runs past the cell.
    const QString text = metrics.elidedText(
        index.data(TableLinkRole).value<TableLink>().text, Qt::ElideRight, area.width());
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    // Aligned like the cell's text, so it sits exactly where paint() draws the link.
    return QStyle::alignedRect(Qt::LeftToRight, alignmentOf(index), size, area);
}

void TableDelegate::paint(QPainter *painter,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    // Every return path below restores the painter, so no font or pen set here carries over to the
    // next cell.
    painter->save();
    const double zoom = sizes::zoomOf(m_table);
    const QRect cell = option.rect;
    const bool placeholder = m_table->showsPlaceholders();
    // Placeholder rows get no hover fill.
    if (!placeholder && index.row() == m_table->hoveredRow())
        painter->fillRect(cell, Theme::hover());
    painter->setPen(Theme::line());
    // The bottom divider is drawn for every cell, placeholder or not.
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());

    if (placeholder) {
        const QRect area = textArea(cell, zoom);
        const int barHeight = Theme::px(Space::Cosy, zoom);
        // Even columns get a bar 60% as wide as the text area and odd columns 40%: in a 200-pixel
        // area, 120 and 80.
        const int barWidth = area.width() * (index.column() % 2 == 0 ? 60 : 40) / 100;
        Skeleton::paint(
            *painter,
            QRectF(area.left(), cell.center().y() - barHeight / 2.0, barWidth, barHeight),
            zoom);
        painter->restore();
        return;
    }

    const QVariant link = index.data(TableLinkRole);
    if (link.isValid()) {
        QFont font = option.font;
        font.setUnderline(true);
        // Measured with the plain font, which has the same advances as the underlined one, so the
        // rectangle matches what linkRect() gives for this cell.
        const QRect rect = linkRect(cell, index, option.font, zoom);
        painter->setFont(font);
        painter->setPen(Theme::accent());
        // The text was already elided to this rectangle's width; eliding again with one spare
        // pixel covers fractional advances, so the text fits without being cut again.
        painter->drawText(
            rect,
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(option.font)
                .elidedText(link.value<TableLink>().text, Qt::ElideRight, rect.width() + 1));
        painter->restore();
        return;
    }

    const QVariant badge = index.data(CellBadgeRole);
    if (badge.isValid()) {
        const auto cellBadge = badge.value<CellBadge>();
        const QSize size = Badge::sizeFor(cellBadge.text, zoom);
        const QRect rect
            = QStyle::alignedRect(Qt::LeftToRight, alignmentOf(index), size, textArea(cell, zoom));
        Badge::paint(*painter, rect, cellBadge.tone, cellBadge.text, zoom);
        painter->restore();
        return;
    }

    const QRect area = textArea(cell, zoom);
    const QFont font = cellFont(option, index);
    // A model may tone a plain cell (a muted or warning figure) through the foreground role.
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor textColour
        = foreground.canConvert<QColor>() ? foreground.value<QColor>() : Theme::text();
    const QVariant parts = index.data(CellPartsRole);
    if (parts.isValid()) {
        // CellParts get the same font, colour and alignment as plain text.
        paintParts(
            *painter, area, parts.value<CellParts>(), font, textColour, alignmentOf(index), zoom);
        painter->restore();
        return;
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    painter->setFont(font);
    painter->setPen(textColour);
    // Plain text is elided at the right to a single line of the padded width.
    painter->drawText(area,
                      int(alignmentOf(index)) | Qt::TextSingleLine,
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
    painter->restore();
}

QSize TableDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Width is measured for the kind of cell, then padded on both sides with one pixel of slack;
    // the height is always the row height. For example, 100 pixels of text with a padding of 12
    // gives 125.
    int width = 0;
    const double zoom = sizes::zoomOf(m_table);
    const QVariant badge = index.data(CellBadgeRole);
    const QVariant parts = index.data(CellPartsRole);
    // The badge role is checked before CellParts, in the same order paint() uses.
    if (badge.isValid())
        width = Badge::sizeFor(badge.value<CellBadge>().text, zoom).width();
    else if (parts.isValid())
        width = partsWidth(parts.value<CellParts>(), option.font, zoom);
    else
        width = qCeil(QFontMetricsF(cellFont(option, index))
                          .horizontalAdvance(index.data(Qt::DisplayRole).toString()));
    // One pixel of slack: eliding measures fractional advances.
    return {width + 2 * padding(zoom) + 1, rowHeight(zoom)};
}

} // namespace tamrik

#include "moc_tabledelegate.cpp"
