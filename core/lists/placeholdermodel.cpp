/*
 * An empty table model with a fixed row count that borrows its columns and headers from another
 * model, so the placeholder rows line up under the real headers.
 */
#include "core/lists/placeholdermodel.h"

namespace tamrik {

PlaceholderModel::PlaceholderModel(int rows, QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(rows)
{}

void PlaceholderModel::setHeaderSource(QAbstractItemModel *source)
{
    // A reset tells views that the column count and headers may have changed along with the
    // source.
    beginResetModel();
    m_source = source;
    endResetModel();
}

int PlaceholderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int PlaceholderModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Without a source there is one column, so each row still has a cell to paint.
    return m_source ? m_source->columnCount() : 1;
}

QVariant PlaceholderModel::data(const QModelIndex &, int) const
{
    return {};
}

QVariant PlaceholderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (m_source)
        return m_source->headerData(section, orientation, role);
    return {};
}

} // namespace tamrik

#include "moc_placeholdermodel.cpp"
