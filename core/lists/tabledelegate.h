#pragma once

#include <QStyledItemDelegate>

namespace tamrik {

class DataTable;

// Draws DataTable cells: one line with an ellipsis, a light rule under each row, the hovered row
// tinted, links underlined in the accent colour, badges, cells of several parts (icon, text, muted
// text, badges), struck-through text, and placeholder bars while loading.
class TableDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableDelegate)

public:
    explicit TableDelegate(DataTable *table);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static int padding(double zoom);
    static int rowHeight(double zoom);
    // Where the link text of a cell is drawn, in the cell's coordinates space (cellRect).
    static QRect
    linkRect(const QRect &cellRect, const QModelIndex &index, const QFont &font, double zoom);

private:
    DataTable *m_table;
};

} // namespace tamrik
