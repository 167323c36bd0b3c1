#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace tamrik {

// Stand-in rows while a table loads: the real model's columns and headers, empty cells.
class PlaceholderModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderModel)

public:
    explicit PlaceholderModel(int rows, QObject *parent = nullptr);

    void setHeaderSource(QAbstractItemModel *source);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int m_rows;
    QPointer<QAbstractItemModel> m_source;
};

} // namespace tamrik
