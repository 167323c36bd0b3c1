/*
 * Pages a list that is held whole in memory. watch() ties the view to a read, so each change of
 * that read resets the total from the length of its JSON array. setTotal() gives the total without
 * a read. Both clamp the page and emit changed. first() and count() mark the current slice, which
 * rows() cuts from the read's array and rowsOf() cuts from any list.
 */
#include "core/lists/pagedview.h"

#include "core/lists/readsource.h"

#include <algorithm>

namespace tamrik {

PagedView::PagedView(int pageSize, QObject *parent)
    : QObject(parent)
    , m_pageSize(std::max(1, pageSize))
{}

void PagedView::watch(ReadSource *read)
{
    // Dropping the old read's connections stops it from resetting the total after a switch to
    // another read.
    if (m_read)
        disconnect(m_read, nullptr, this, nullptr);
    m_read = read;
    const auto follow = [this] {
        setTotal(m_read ? m_read->data().toArray().size() : 0);
    };
    if (m_read)
        connect(m_read, &ReadSource::changed, this, follow);
    follow();
}

void PagedView::setTotal(qsizetype total)
{
    m_total = std::max<qsizetype>(0, total);
    clampPage();
    Q_EMIT changed();
}

int PagedView::pageCount() const
{
    // Rounds up, with at least one page even when there are no rows: 51 rows at 25 a page give (51
    // + 24) / 25 = 3.
    return int(std::max<qsizetype>(1, (m_total + m_pageSize - 1) / m_pageSize));
}

qsizetype PagedView::first() const
{
    return qsizetype(m_page - 1) * m_pageSize;
}

qsizetype PagedView::count() const
{
    // The last page may be short: with 51 rows, page 3 starts at 50 and holds 1 row.
    return std::clamp<qsizetype>(m_total - first(), 0, m_pageSize);
}

QJsonArray PagedView::rows() const
{
    if (!m_read)
        return {};
    const QJsonArray all = m_read->data().toArray();
    QJsonArray page;
    for (qsizetype i = first(); i < first() + count() && i < all.size(); ++i)
        page.append(all.at(i));
    return page;
}

void PagedView::setPage(int page)
{
    const int wanted = std::clamp(page, 1, pageCount());
    // An unchanged page emits nothing, so a click on the current page causes no reload.
    if (wanted == m_page)
        return;
    m_page = wanted;
    Q_EMIT changed();
}

void PagedView::clampPage()
{
    m_page = std::clamp(m_page, 1, pageCount());
}

} // namespace tamrik

#include "moc_pagedview.cpp"
