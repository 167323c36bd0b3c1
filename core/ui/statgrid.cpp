#include "core/ui/statgrid.h"

#include "core/ui/theme.h"

#include <QEvent>
#include <QGridLayout>

namespace tamrik {

StatGrid::StatGrid(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(Theme::px(16));
}

void StatGrid::addCard(QWidget *card)
{
    m_cards.append(card);
    m_columns = 0;
    relayout();
}

void StatGrid::setWideColumns(int columns)
{
    m_wideColumns = columns;
    m_columns = 0;
    relayout();
}

int StatGrid::columnsFor(int windowWidth, int wideColumns)
{
    if (windowWidth >= Theme::px(1280))
        return wideColumns;
    if (windowWidth >= Theme::px(640))
        return 2;
    return 1;
}

bool StatGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void StatGrid::showEvent(QShowEvent *event)
{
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
    const int columns = columnsFor(width, m_wideColumns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards[i], int(i / columns), int(i % columns));
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, 1);
}

} // namespace tamrik
