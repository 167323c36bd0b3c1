#pragma once

#include <QTableView>

#include <optional>

namespace tamrik {

class PlaceholderModel;

// The list table: a header row in small muted text over a strong rule, one line per record with
// long text cut by an ellipsis. While loading, or before a model is given, it shows 5 placeholder
// rows; when loaded and empty, an inbox icon and the empty text. The whole row activates the row
// action when one is enabled; a TableLink cell activates only its own target, and so does an
// assistive tool's toggle action on a cell. It is as tall as its rows: the page around it scrolls.
class DataTable final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataTable)

public:
    static constexpr int kPlaceholderRows = 5;

    explicit DataTable(QWidget *parent = nullptr);
    ~DataTable() override;

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const { return m_source; }
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // "Nothing to show yet." unless a screen gives its own.
    void setEmptyText(const QString &text);
    QString emptyText() const { return m_emptyText; }
    void setRowActionEnabled(bool enabled);
    // The column that narrows first when the table is narrower than its columns, so a table
    // without a sideways scroll bar keeps its other columns (the figures) whole.
    void setYieldingColumn(int column);

    bool showsPlaceholders() const;
    bool showsEmptyState() const;
    int hoveredRow() const { return m_hoveredRow; }
    // The link target under a point of the viewport, if any.
    std::optional<QString> linkAt(const QPoint &viewportPos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void rowActivated(int row);
    void linkActivated(const QString &target);
    // The rows shown changed: new model, new rows, or loading started or ended.
    void contentChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    void showModel();
    void activateSelected();
    void fitColumns();
    int emptyStateHeight() const;

    QAbstractItemModel *m_source = nullptr;
    PlaceholderModel *m_placeholders;
    QString m_emptyText;
    bool m_loading = false;
    bool m_rowAction = false;
    int m_yieldingColumn = -1;
    int m_hoveredRow = -1;
    QPersistentModelIndex m_pressed;
};

} // namespace tamrik
