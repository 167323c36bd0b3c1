#include "core/lists/tabledelegate.h"

#include "core/lists/datatable.h"
#include "core/lists/tablecells.h"
#include "core/ui/badge.h"
#include "core/ui/sizes.h"
#include "core/ui/skeleton.h"
#include "core/ui/theme.h"

#include <QPainter>
#include <QtMath>

namespace tamrik {

namespace {

constexpr int kRowHeight = 44;

Qt::Alignment alignmentOf(const QModelIndex &index)
{
    const QVariant value = index.data(Qt::TextAlignmentRole);
    const auto alignment = value.isValid() ? Qt::Alignment(value.toInt()) : Qt::AlignLeft;
    return (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

QRect textArea(const QRect &cellRect, double zoom)
{
    const int pad = TableDelegate::padding(zoom);
    return cellRect.adjusted(pad, 0, -pad, 0);
}

QColor foregroundOf(const QModelIndex &index)
{
    // A model may tone a plain cell (a muted or warning figure) through the foreground role.
    const QVariant foreground = index.data(Qt::ForegroundRole);
    return foreground.canConvert<QColor>() ? foreground.value<QColor>() : Theme::text();
}

// The widths of a CellText's note (with the space before it) and badge (with its gap).
struct CellTextTail
{
    int note = 0;
    int badge = 0;
};

CellTextTail tailOf(const CellText &cell, const QFontMetrics &metrics, double zoom)
{
    CellTextTail tail;
    if (!cell.note.isEmpty())
        tail.note = metrics.horizontalAdvance(QLatin1Char(' ') + cell.note);
    if (cell.badge)
        tail.badge = Theme::px(Space::Tight, zoom) + Badge::sizeFor(cell.badge->text, zoom).width();
    return tail;
}

void paintCellText(QPainter &painter,
                   const QRect &area,
                   const QModelIndex &index,
                   const QFontMetrics &metrics,
                   double zoom)
{
    const auto cell = index.data(CellTextRole).value<CellText>();
    const CellTextTail tail = tailOf(cell, metrics, zoom);
    const QString text = metrics.elidedText(
        cell.text, Qt::ElideRight, qMax(0, area.width() - tail.note - tail.badge));
    const int textWidth = metrics.horizontalAdvance(text);
    const int width = textWidth + tail.note + tail.badge;
    const bool right = alignmentOf(index) & Qt::AlignRight;
    int x = right ? area.right() + 1 - width : area.left();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setPen(foregroundOf(index));
    painter.drawText(QRect(x, area.top(), textWidth, area.height()), flags, text);
    x += textWidth;
    if (tail.note > 0) {
        painter.setPen(Theme::mutedText());
        painter.drawText(
            QRect(x, area.top(), tail.note, area.height()), flags, QLatin1Char(' ') + cell.note);
        x += tail.note;
    }
    if (cell.badge) {
        const QSize size = Badge::sizeFor(cell.badge->text, zoom);
        const QRect rect(x + tail.badge - size.width(),
                         area.center().y() - size.height() / 2,
                         size.width(),
                         size.height());
        Badge::paint(painter, rect, cell.badge->tone, cell.badge->text, zoom);
    }
}

} // namespace

TableDelegate::TableDelegate(DataTable *table)
    : QStyledItemDelegate(table)
    , m_table(table)
{}

int TableDelegate::padding(double zoom)
{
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
    const QString text = metrics.elidedText(
        index.data(TableLinkRole).value<TableLink>().text, Qt::ElideRight, area.width());
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    return QStyle::alignedRect(Qt::LeftToRight, alignmentOf(index), size, area);
}

void TableDelegate::paint(QPainter *painter,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    painter->save();
    const double zoom = sizes::zoomOf(m_table);
    const QRect cell = option.rect;
    const bool placeholder = m_table->showsPlaceholders();
    if (!placeholder && index.row() == m_table->hoveredRow())
        painter->fillRect(cell, Theme::hover());
    painter->setPen(Theme::line());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());

    if (placeholder) {
        const QRect area = textArea(cell, zoom);
        const int barHeight = Theme::px(Space::Cosy, zoom);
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
        const QRect rect = linkRect(cell, index, option.font, zoom);
        painter->setFont(font);
        painter->setPen(Theme::accent());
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
    painter->setFont(option.font);
    if (index.data(CellTextRole).isValid()) {
        paintCellText(*painter, area, index, option.fontMetrics, zoom);
        painter->restore();
        return;
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    painter->setPen(foregroundOf(index));
    painter->drawText(area,
                      int(alignmentOf(index)) | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
    painter->restore();
}

QSize TableDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    int width = 0;
    const double zoom = sizes::zoomOf(m_table);
    const QVariant badge = index.data(CellBadgeRole);
    const QVariant cellText = index.data(CellTextRole);
    if (badge.isValid()) {
        width = Badge::sizeFor(badge.value<CellBadge>().text, zoom).width();
    } else if (cellText.isValid()) {
        const auto text = cellText.value<CellText>();
        const CellTextTail tail = tailOf(text, option.fontMetrics, zoom);
        width = qCeil(QFontMetricsF(option.font).horizontalAdvance(text.text)) + tail.note
                + tail.badge;
    } else
        width = qCeil(
            QFontMetricsF(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString()));
    // One pixel of slack: eliding measures fractional advances.
    return {width + 2 * padding(zoom) + 1, rowHeight(zoom)};
}

} // namespace tamrik
