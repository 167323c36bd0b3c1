#pragma once

#include "core/lists/tablecells.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

namespace tamrik {

// One column of a table: a unique key, a header (may be empty), what a row shows in it (text, a
// TableLink, a CellBadge or CellParts), right alignment for figures, optional width limits, the
// colour of a row's text when it is toned (none: the plain text colour), an optional tooltip, and
// the style of a row's text (bold, struck through).
template<class Row>
struct Column
{
    QString key;
    QString header;
    std::function<QVariant(const Row &)> cell;
    bool right = false;
    std::optional<int> minWidth{};
    std::optional<int> maxWidth{};
    QVariant (*foreground)(const Row &) = nullptr;
    QVariant (*toolTip)(const Row &) = nullptr;
    CellTextStyle (*textStyle)(const Row &) = nullptr;
};

// A table model over a list of plain records, described by its columns.
template<class Row>
class ColumnModel final : public QAbstractTableModel
{
public:
    explicit ColumnModel(QList<Column<Row>> columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_columns(std::move(columns))
    {}

    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const Column<Row> &column = m_columns[index.column()];
        if (role == Qt::TextAlignmentRole)
            return alignment(column);
        if (role == Qt::ForegroundRole)
            return column.foreground ? column.foreground(m_rows[index.row()]) : QVariant();
        if (role == Qt::ToolTipRole)
            return column.toolTip ? column.toolTip(m_rows[index.row()]) : QVariant();
        if (role == CellTextStyleRole)
            return column.textStyle ? QVariant::fromValue(column.textStyle(m_rows[index.row()]))
                                    : QVariant();
        if (role != Qt::DisplayRole && role != TableLinkRole && role != CellBadgeRole
            && role != CellPartsRole)
            return {};
        const QVariant value = column.cell(m_rows[index.row()]);
        if (value.metaType() == QMetaType::fromType<TableLink>()) {
            if (role == TableLinkRole)
                return value;
            return role == Qt::DisplayRole ? QVariant(value.value<TableLink>().text) : QVariant();
        }
        if (value.metaType() == QMetaType::fromType<CellBadge>()) {
            if (role == CellBadgeRole)
                return value;
            return role == Qt::DisplayRole ? QVariant(value.value<CellBadge>().text) : QVariant();
        }
        if (value.metaType() == QMetaType::fromType<CellParts>()) {
            if (role == CellPartsRole)
                return value;
            return role == Qt::DisplayRole ? QVariant(plainText(value.value<CellParts>()))
                                           : QVariant();
        }
        return role == Qt::DisplayRole ? value : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return {};
        const Column<Row> &column = m_columns[section];
        switch (role) {
        case Qt::DisplayRole:
            return column.header;
        case Qt::TextAlignmentRole:
            return alignment(column);
        case ColumnMinWidthRole:
            return column.minWidth ? QVariant(*column.minWidth) : QVariant();
        case ColumnMaxWidthRole:
            return column.maxWidth ? QVariant(*column.maxWidth) : QVariant();
        default:
            return {};
        }
    }

private:
    // What the cell reads as in words: its texts and its badges.
    static QString plainText(const CellParts &parts)
    {
        QStringList words{parts.text};
        if (!parts.mutedText.isEmpty())
            words << parts.mutedText;
        for (const CellBadge &badge : parts.badges)
            words << badge.text;
        return words.join(QLatin1Char(' '));
    }

    static QVariant alignment(const Column<Row> &column)
    {
        return QVariant::fromValue(
            Qt::Alignment((column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }

    QList<Column<Row>> m_columns;
    QList<Row> m_rows;
};

} // namespace tamrik
