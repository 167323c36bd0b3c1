/*
 * Places cards in a grid whose column count follows the width of the top-level window, not of the
 * grid itself. A filter installed on show watches that window's resizes. relayout runs on resize,
 * show, restyle and every setter, and skips the work when the count is unchanged.
 */
#include "core/ui/statgrid.h"

#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QGridLayout>

namespace tamrik {

namespace {
// Window widths from which the cards stand two abreast, and as many as asked for.
constexpr int kTwoFrom = 640;
constexpr int kWideFrom = 1280;
} // namespace

StatGrid::StatGrid(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(m_grid, Space::Large);
}

void StatGrid::addCard(QWidget *card)
{
    m_cards.append(card);
    // Resetting to zero makes the next relayout rebuild instead of skipping as unchanged.
    m_columns = 0;
    relayout();
}

void StatGrid::setWideColumns(int columns)
{
    m_wideColumns = columns;
    m_columns = 0;
    relayout();
}

void StatGrid::setMiddleColumns(int columns)
{
    m_middleColumns = columns;
    m_columns = 0;
    relayout();
}

void StatGrid::setWideStretches(const QList<int> &stretches)
{
    m_wideStretches = stretches;
    m_columns = 0;
    relayout();
}

int StatGrid::columnsFor(int windowWidth, int wideColumns, double zoom, int middleColumns)
{
    // At zoom 1.25 the breakpoints become 1600 and 800, so a 1000 px window gets middleColumns and
    // a 1700 px one gets wideColumns.
    if (windowWidth >= Theme::px(kWideFrom, zoom))
        return wideColumns;
    if (windowWidth >= Theme::px(kTwoFrom, zoom))
        return middleColumns;
    return 1;
}

bool StatGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void StatGrid::changeEvent(QEvent *event)
{
    // A new zoom restyles every widget: the breakpoints are zoomed pixels.
    if (event->type() == QEvent::StyleChange && isVisible())
        relayout();
    QWidget::changeEvent(event);
}

void StatGrid::showEvent(QShowEvent *event)
{
    // When the grid has moved to another window since it was last shown, the filter moves with it
    // so that only the current window's resizes reach eventFilter.
    if (window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    relayout();
    QWidget::showEvent(event);
}

void StatGrid::relayout()
{
    const int width = window() ? window()->width() : this->width();
    const int columns = columnsFor(width, m_wideColumns, sizes::zoomOf(this), m_middleColumns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    // columnCount does not shrink after widgets are removed, so stretches left over from a wider
    // layout are cleared first.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards[i], int(i / columns), int(i % columns));
    const bool wide = columns == m_wideColumns;
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, wide && c < m_wideStretches.size() ? m_wideStretches[c] : 1);
}

} // namespace tamrik

#include "moc_statgrid.cpp"
