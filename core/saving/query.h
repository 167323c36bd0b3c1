#pragma once

#include "core/saving/readcache.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include <exception>

namespace tamrik {

// A screen's hold on one cached read. The read counts as shown while this object lives and the
// nearest widget that owns it is visible.
class Query final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Query)

public:
    ~Query() override;

    const QJsonArray &key() const { return m_key; }
    // The answer on screen: this key's, or the previous key's while a new parameter object loads.
    // Undefined when there is none.
    QJsonValue data() const;
    bool hasData() const;
    bool isPreviousData() const;
    std::exception_ptr error() const;
    // No answer to show yet and one is expected.
    bool isLoading() const;
    bool isFetching() const;
    bool isEnabled() const { return m_enabled; }
    bool isShown() const;

    // Switches to another key of the same read (a new page, filter or search).
    void setRead(const QJsonArray &key, ReadFetch fetch, ReadOptions options = {});
    // Reads again now, fresh or not ("Try again").
    void refetch();

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ReadCache;
    Query(ReadCache &cache, const QJsonArray &key, bool enabled, QObject *parent);

    QPointer<ReadCache> m_cache;
    QJsonArray m_key;
    QString m_id;
    QString m_previousId;
    bool m_enabled;
    bool m_ownedByWidget = false;
    // The nearest widget among the ancestors; known through QObject only, so the cache needs no
    // widgets library.
    QPointer<QObject> m_widget;
};

} // namespace tamrik
