/*
 * A QTableView that shows either a placeholder model or the caller's source model, sizes its
 * columns to their content, and grows to the height of its rows instead of scrolling vertically.
 * showModel picks the shown model from the loading flag and the source. Every change (source
 * signals, loading, font, style, resize) runs fitColumns and updateGeometry, so sizeHint matches
 * the current rows. Selection is kept empty: selectionCommand blocks pointer and key selection,
 * and any selection that still arrives is turned into an activation and cleared. Clicks, Enter and
 * pointer moves are read from events to emit rowActivated or linkActivated and to track the
 * hovered row.
 */
#include "core/lists/datatable.h"

#include "core/lists/placeholdermodel.h"
#include "core/lists/tablecells.h"
#include "core/lists/tabledelegate.h"
#include "core/ui/icon.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace tamrik {

namespace {
// About 18 rem: where long cell text is cut.
constexpr int kMaxColumnWidth = 288;
// Body height when loaded with no rows, passed through sizes::px before use; paintEvent centres
// the icon and text in it.
constexpr int kEmptyStateHeight = 160;
// Only the width of minimumSizeHint; its height stays the full height of the rows.
constexpr int kMinimumWidth = 200;
// Floor for every column, and the least a yielding column shrinks to.
constexpr int kMinimumColumnWidth = 48;
} // namespace

DataTable::DataTable(QWidget *parent)
    : QTableView(parent)
    , m_placeholders(new PlaceholderModel(kPlaceholderRows, this))
    , m_emptyText(tr("Nothing to show yet."))
{
    // The delegate supplies the per-cell size hints that fitColumns measures.
    setItemDelegate(new TableDelegate(this));
    // Nothing is shown selected: the pointer and the keys never select (selectionCommand), and a
    // cell an assistive tool selects through its toggle action is activated as a click on it is.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One cell at a time, so a selection names the single cell whose link or row activateSelected
    // uses.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // sizeHint makes the table as tall as all its rows, so a vertical bar would never have range.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed vertical policy makes the layout use the sizeHint height exactly.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // The last column takes whatever width fitColumns leaves over.
    horizontalHeader()->setStretchLastSection(true);
    // Columns wider than the table bring a scroll bar, which the table's height makes room for.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &DataTable::updateGeometry);
    // No source is set yet, so this shows the placeholders.
    showModel();
}

DataTable::~DataTable() = default;

void DataTable::setSourceModel(QAbstractItemModel *model)
{
    // Drops every connection from the old source to this table, including its destroyed handler,
    // so the old model can no longer refit or clear m_source.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    m_placeholders->setHeaderSource(model);
    if (m_source) {
        // Any change to the source's rows or data can change column widths and the table's height,
        // so each one refits, re-measures and tells listeners.
        const auto changed = [this] {
            fitColumns();
            updateGeometry();
            viewport()->update();
            Q_EMIT contentChanged();
        };
        connect(m_source, &QAbstractItemModel::modelReset, this, changed);
        connect(m_source, &QAbstractItemModel::rowsInserted, this, changed);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, changed);
        connect(m_source, &QAbstractItemModel::dataChanged, this, changed);
        // The view lets go of a dying model by itself; swapping models while it dies would
        // disconnect from what is by then a plain QObject.
        connect(m_source, &QObject::destroyed, this, [this] {
            // Cleared at once so showsPlaceholders becomes true and nothing reads the dying model;
            // the switch to placeholders is queued until after destruction.
            m_source = nullptr;
            QMetaObject::invokeMethod(this, &DataTable::showModel, Qt::QueuedConnection);
        });
    }
    showModel();
}

void DataTable::setLoading(bool loading)
{
    // An unchanged value returns early, avoiding a model refresh and a contentChanged emission.
    if (loading == m_loading)
        return;
    m_loading = loading;
    showModel();
}

void DataTable::setEmptyText(const QString &text)
{
    m_emptyText = text;
    // The empty text does not affect the size, so a repaint is enough.
    viewport()->update();
}

void DataTable::setRowActionEnabled(bool enabled)
{
    m_rowAction = enabled;
}

void DataTable::setYieldingColumn(int column)
{
    // Not range-checked here; fitColumns ignores negative or out-of-range columns.
    m_yieldingColumn = column;
    fitColumns();
}

bool DataTable::showsPlaceholders() const
{
    // No source counts as loading.
    return m_loading || !m_source;
}

bool DataTable::showsEmptyState() const
{
    // Reached only when showsPlaceholders is false, which guarantees m_source is not null.
    return !showsPlaceholders() && m_source->rowCount() == 0;
}

void DataTable::showModel()
{
    QAbstractItemModel *shown = showsPlaceholders() ? m_placeholders : m_source;
    // setModel gives the view a new selection model, so the connection to activateSelected is made
    // again each time the shown model changes.
    if (model() != shown) {
        setModel(shown);
        connect(selectionModel(),
                &QItemSelectionModel::selectionChanged,
                this,
                &DataTable::activateSelected);
    }
    // The old hovered row may not exist in the model now shown.
    m_hoveredRow = -1;
    fitColumns();
    updateGeometry();
    viewport()->update();
    // Emitted on every call, even when the shown model did not change.
    Q_EMIT contentChanged();
}

// Each column takes the widest of its header hint and every row's delegate hint, clamped between
// the column's min and max header roles (max defaulting to kMaxColumnWidth). Then the yielding
// column gives up any overflow. Example: widths 100, 200 and 150 in a 400 px viewport overflow by
// 50, so a yielding column 1 drops to 150.
void DataTable::fitColumns()
{
    // Row heights and the narrowest column follow the zoom, which comes with the same events.
    verticalHeader()->setDefaultSectionSize(TableDelegate::rowHeight(sizes::zoomOf(this)));
    horizontalHeader()->setMinimumSectionSize(sizes::px(this, kMinimumColumnWidth));
    QAbstractItemModel *shown = model();
    if (!shown)
        return;
    // Measured over every row rather than the visible ones (the table is as tall as its rows, and
    // may not be laid out yet); the rows of one page are few.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Placeholder rows are not measured; while loading only the headers set the widths.
    const int rows = showsPlaceholders() ? 0 : shown->rowCount();
    const int columns = shown->columnCount();
    QList<int> widths(columns);
    for (int c = 0; c < columns; ++c) {
        int width = horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < rows; ++r)
            width = std::max(width, itemDelegate()->sizeHint(option, shown->index(r, c)).width());
        const QVariant minWidth = shown->headerData(c, Qt::Horizontal, ColumnMinWidthRole);
        const QVariant maxWidth = shown->headerData(c, Qt::Horizontal, ColumnMaxWidthRole);
        const int lower = minWidth.isValid() ? sizes::px(this, minWidth.toInt()) : 0;
        const int upper = sizes::px(this, maxWidth.isValid() ? maxWidth.toInt() : kMaxColumnWidth);
        // std::max(lower, upper) keeps the clamp's bounds ordered, so a minimum above the maximum
        // wins.
        widths[c] = std::clamp(width, lower, std::max(lower, upper));
    }
    if (m_yieldingColumn >= 0 && m_yieldingColumn < columns) {
        const int excess = std::accumulate(widths.cbegin(), widths.cend(), 0) - viewport()->width();
        if (excess > 0) {
            // Never below the header's minimum section size, so the columns can still overflow and
            // bring the scroll bar.
            widths[m_yieldingColumn] = std::max(horizontalHeader()->minimumSectionSize(),
                                                widths[m_yieldingColumn] - excess);
        }
    }
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, widths[c]);
}

int DataTable::emptyStateHeight() const
{
    return sizes::px(this, kEmptyStateHeight);
}

// Width is the sum of the column widths. Height is header plus rows times the row height (or the
// empty-state height), plus the frame and, when columns overflow, the scroll bar. While loading,
// model() is the placeholder model, so its 5 rows count.
QSize DataTable::sizeHint() const
{
    const int header = horizontalHeader()->sizeHint().height();
    const int rows = model() ? model()->rowCount() : 0;
    const int body = showsEmptyState() ? emptyStateHeight()
                                       : rows * TableDelegate::rowHeight(sizes::zoomOf(this));
    int width = 0;
    for (int c = 0; model() && c < model()->columnCount(); ++c)
        width += columnWidth(c);
    return {width,
            header + body + 2 * frameWidth()
                + (horizontalScrollBar()->maximum() > 0 ? horizontalScrollBar()->sizeHint().height()
                                                        : 0)};
}

QSize DataTable::minimumSizeHint() const
{
    return {sizes::px(this, kMinimumWidth), sizeHint().height()};
}

std::optional<QString> DataTable::linkAt(const QPoint &viewportPos) const
{
    // Placeholder rows never carry links.
    if (showsPlaceholders())
        return std::nullopt;
    const QModelIndex index = indexAt(viewportPos);
    const QVariant link = index.data(TableLinkRole);
    // Cells without TableLinkRole data give none; so does an empty area, where indexAt returns an
    // invalid index.
    if (!link.isValid())
        return std::nullopt;
    // Only a point inside the link's own rect counts, not the whole cell.
    const QRect rect
        = TableDelegate::linkRect(visualRect(index), index, font(), sizes::zoomOf(this));
    if (!rect.contains(viewportPos))
        return std::nullopt;
    return link.value<TableLink>().target;
}

QItemSelectionModel::SelectionFlags DataTable::selectionCommand(const QModelIndex &,
                                                                const QEvent *) const
{
    // Returned for every index and event, so mouse and keys never select; only a selection made on
    // the selection model directly reaches activateSelected.
    return QItemSelectionModel::NoUpdate;
}

// Runs on selectionChanged. clearSelection fires it again with nothing selected, and that call
// returns at the empty check.
void DataTable::activateSelected()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QModelIndex index = selected.first();
    // Cleared at once, so the next toggle selects, and activates, again.
    clearSelection();
    // Checked after clearing, so a toggle on a placeholder is cleared without activating anything.
    if (showsPlaceholders())
        return;
    const QVariant link = index.data(TableLinkRole);
    if (link.isValid())
        Q_EMIT linkActivated(link.value<TableLink>().target);
    else if (m_rowAction)
        Q_EMIT rowActivated(index.row());
}

void DataTable::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // The base painting covers the normal rows; only the empty state draws over it.
    if (!showsEmptyState())
        return;
    QPainter painter(viewport());
    const int iconSize = sizes::px(this, Extent::IconHuge);
    const int textHeight = sizes::px(this, Space::Page);
    const int gap = sizes::px(this, Space::Cosy);
    const QRect area(0, 0, viewport()->width(), emptyStateHeight());
    // Centres the icon, gap and text stack vertically. For example, in a 160 px area whose centre
    // y is 79, a 48 px icon, 8 px gap and 24 px text start at 79 - 40 = 39.
    const int top = area.center().y() - (iconSize + gap + textHeight) / 2;
    painter.drawPixmap(
        area.center().x() - iconSize / 2,
        top,
        iconPixmap(QStringLiteral("inbox"), iconSize, Theme::mutedText(), devicePixelRatioF()));
    painter.setPen(Theme::mutedText());
    painter.setFont(font());
    painter.drawText(QRect(0, top + iconSize + gap, area.width(), textHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     m_emptyText);
}

void DataTable::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // Column widths follow the text, so they change with the font the style sheet sets.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitColumns();
}

void DataTable::showEvent(QShowEvent *event)
{
    // Widths are fitted before the base show so the first paint already uses them.
    fitColumns();
    QTableView::showEvent(event);
}

void DataTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Widths depend on the viewport width only through the yielding column, and only a width
    // change alters the overflow.
    if (m_yieldingColumn >= 0 && event->size().width() != event->oldSize().width())
        fitColumns();
}

void DataTable::mousePressEvent(QMouseEvent *event)
{
    // Remembered so the release counts as a click only on the same cell; the persistent index
    // follows row moves in between.
    m_pressed = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
}

void DataTable::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // Requires the left button and a valid cell that is the same one pressed.
    const bool click = event->button() == Qt::LeftButton && index.isValid() && index == m_pressed;
    m_pressed = QModelIndex();
    if (!click || showsPlaceholders())
        return;
    // A link takes precedence over the row action, but only when released on the link's rect
    // itself.
    if (const auto target = linkAt(pos)) {
        Q_EMIT linkActivated(*target);
        return;
    }
    if (m_rowAction)
        Q_EMIT rowActivated(index.row());
}

void DataTable::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    // Placeholder rows never count as hovered.
    const int row = showsPlaceholders() ? -1 : indexAt(pos).row();
    // Repaints only when the hovered row changes, not on every move.
    if (row != m_hoveredRow) {
        m_hoveredRow = row;
        viewport()->update();
    }
    // Hand cursor over a link, or over any row when the row action is on.
    const bool pointing = linkAt(pos) || (m_rowAction && row >= 0);
    viewport()->setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DataTable::leaveEvent(QEvent *event)
{
    m_hoveredRow = -1;
    viewport()->update();
    QTableView::leaveEvent(event);
}

void DataTable::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter activates the current row when allowed. Otherwise the key goes to the base view, for
    // example for navigation, which moves the current index even though selection is blocked.
    if (enter && m_rowAction && !showsPlaceholders() && currentIndex().isValid()) {
        Q_EMIT rowActivated(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace tamrik

#include "moc_datatable.cpp"
