/*
 * Implements a wrapping QLayout that owns its QLayoutItems. arrange() is the single pass behind
 * heightForWidth, which only measures, and setGeometry, which places. It fills rows greedily in
 * item order, pushes each row to the right edge and aligns items within a row to its bottom.
 * Hidden items, which report isEmpty, are skipped throughout. A negative spacing counts as no gap.
 */
#include "core/ui/flowlayout.h"

#include <QWidget>

#include <algorithm>

namespace tamrik {

FlowLayout::FlowLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items and deletes them; the widgets inside stay with their parent.
    qDeleteAll(m_items);
}

void FlowLayout::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    // The index is clamped, so -1 inserts at the front and any index past the end appends.
    m_items.insert(std::clamp<qsizetype>(index, 0, m_items.size()), new QWidgetItem(widget));
    invalidate();
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // value() returns nullptr for an index out of range, which is what QLayout callers expect at
    // the end of iteration.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // The layout never asks for extra room in either direction.
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        width += size.width();
        height = std::max(height, size.height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    // The hint is every shown item in one row. For example, widths 50 and 60 with a gap of 6 give
    // 116, plus the side margins.
    return QSize(width + std::max(0, shown - 1) * gap(), height)
           + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::gap() const
{
    return std::max(0, spacing());
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // The width is at least 1, so an empty rectangle still gives each item a width and a row.
    const int available = std::max(1, area.width());
    QList<QLayoutItem *> row;
    int rowWidth = 0;
    int top = area.top();
    int rows = 0;
    const auto finishRow = [&] {
        if (row.isEmpty())
            return;
        int rowHeight = 0;
        for (const QLayoutItem *item : std::as_const(row))
            rowHeight = std::max(rowHeight, item->sizeHint().height());
        if (place) {
            // Leftover width goes to the left, so the row is right-aligned. For example, with 200
            // available and a row of 116, the first item starts 84 in.
            int left = area.left() + std::max(0, available - rowWidth);
            for (QLayoutItem *item : std::as_const(row)) {
                const QSize size(std::min(item->sizeHint().width(), available),
                                 item->sizeHint().height());
                // Each item's top is set so its bottom meets the row's bottom, whatever its own
                // height.
                item->setGeometry(QRect(QPoint(left, top + rowHeight - size.height()), size));
                left += size.width() + gap();
            }
        }
        top += rowHeight + gap();
        ++rows;
        row.clear();
        rowWidth = 0;
    };
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // An item wider than the row is narrowed to the row's width and ends up alone on its row.
        const int width = std::min(item->sizeHint().width(), available);
        // A non-empty row wraps when the gap plus the next width would pass the available width.
        // For example, 116 + 6 + 90 = 212 > 200 wraps the third item.
        if (!row.isEmpty() && rowWidth + gap() + width > available)
            finishRow();
        rowWidth += (row.isEmpty() ? 0 : gap()) + width;
        row.append(item);
    }
    finishRow();
    const QMargins margins = contentsMargins();
    // After the last row, top has one gap too many, which is removed here; no rows means no height
    // but the margins.
    const int used = rows > 0 ? top - gap() - area.top() : 0;
    return used + margins.top() + margins.bottom();
}

} // namespace tamrik

#include "moc_flowlayout.cpp"
