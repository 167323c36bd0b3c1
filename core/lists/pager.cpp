/*
 * A row of Previous, a "Page N of M" label and Next, which shows a page state and asks for another
 * page. The owner pushes the state in with setState(). The buttons only emit pageChanged with the
 * neighbouring page and leave m_page as it is, so the label moves only when the owner calls
 * setState() back.
 */
#include "core/lists/pager.h"

#include "core/lists/listtexts.h"
#include "core/ui/icon.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tamrik {

Pager::Pager(QWidget *parent)
    : QWidget(parent)
    , m_previous(new QPushButton(icon(QStringLiteral("chevron-left")), tr("Previous")))
    , m_label(new QLabel)
    , m_next(new QPushButton(tr("Next")))
{
    m_label->setProperty("textRole", "muted");
    m_next->setIcon(icon(QStringLiteral("chevron-right")));
    // Right-to-left layout puts the chevron after the word Next.
    m_next->setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Small);
    layout->addWidget(m_previous);
    layout->addWidget(m_label);
    layout->addWidget(m_next);
    connect(m_previous, &QPushButton::clicked, this, [this] { Q_EMIT pageChanged(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { Q_EMIT pageChanged(m_page + 1); });
    refresh();
}

void Pager::setState(int page, int pageSize, qint64 total)
{
    m_page = page;
    m_pageSize = pageSize;
    m_total = total;
    refresh();
}

int Pager::pageCount() const
{
    return int(tamrik::pageCount(m_total, m_pageSize));
}

QString Pager::pageText() const
{
    return m_label->text();
}

bool Pager::isNeeded() const
{
    return m_total > m_pageSize;
}

void Pager::refresh()
{
    m_label->setText(tr("Page %1 of %2").arg(m_page).arg(pageCount()));
    // Disabling the buttons at the edges keeps pageChanged from asking for page 0 or for a page
    // past the last.
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pageCount());
    // Hidden when everything fits on one page: 25 rows at 25 a page show no pager.
    setVisible(isNeeded());
}

} // namespace tamrik

#include "moc_pager.cpp"
