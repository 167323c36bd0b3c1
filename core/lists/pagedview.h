#pragma once

#include <QJsonArray>
#include <QList>
#include <QObject>

namespace tamrik {

class ReadSource;

// Client-side paging of a list read whole: holds the current page (from 1) and gives the rows of
// that page. When the list shrinks below the current page, the page becomes the last one.
class PagedView final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PagedView)

public:
    static constexpr int kDefaultPageSize = 25;

    explicit PagedView(int pageSize = kDefaultPageSize, QObject *parent = nullptr);

    // Follows a read whose answer is the whole list (a JSON array).
    void watch(ReadSource *read);
    void setTotal(qsizetype total);

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    qsizetype total() const { return m_total; }
    int pageCount() const;
    // Index of the first row of the page and the number of rows on it.
    qsizetype first() const;
    qsizetype count() const;

    QJsonArray rows() const;
    template<class T>
    QList<T> rowsOf(const QList<T> &all) const
    {
        return all.mid(first(), count());
    }

    void setPage(int page);

Q_SIGNALS:
    void changed();

private:
    void clampPage();

    ReadSource *m_read = nullptr;
    int m_pageSize;
    int m_page = 1;
    qsizetype m_total = 0;
};

} // namespace tamrik
