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

    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect area = textArea(cell, zoom);
    QFont font = option.font;
    font.setStrikeOut(index.data(CellStruckRole).toBool());
    painter->setFont(font);
    // A model may tone a plain cell (a muted or warning figure) through the foreground role.
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.canConvert<QColor>() ? foreground.value<QColor>() : Theme::text());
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
    if (badge.isValid())
        width = Badge::sizeFor(badge.value<CellBadge>().text, zoom).width();
    else
        width = qCeil(
            QFontMetricsF(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString()));
    // One pixel of slack: eliding measures fractional advances.
    return {width + 2 * padding(zoom) + 1, rowHeight(zoom)};
}

} // namespace tamrik
