/*
 * Gives one screen a view onto a ReadCache entry. Data, error and loading state are looked up in
 * the cache by the key's id on each call, not stored here. The constructor finds the nearest
 * widget ancestor and filters its Show events, so a read starts when that widget appears. setRead
 * moves to another key and can keep the old key's id as a fallback answer. The cache reaches this
 * object through notify, and the destructor removes it from the cache's list through forget.
 */
#include "core/saving/query.h"

#include <QEvent>
#include <QVariant>

namespace tamrik {

namespace {

QObject *nearestWidget(QObject *object)
{
    // Starts at parent itself, so a widget parent is its own nearest widget; a null parent gives
    // null.
    for (; object; object = object->parent()) {
        if (object->isWidgetType())
            return object;
    }
    return nullptr;
}

bool endsWithParameters(const QJsonArray &key)
{
    return !key.isEmpty() && key.last().isObject();
}

bool sameRead(const QJsonArray &a, const QJsonArray &b)
{
    if (a.size() != b.size())
        return false;
    // Compares every part but the last, so ["orders", {"page":1}] and ["orders", {"page":2}] count
    // as one read; the sizes must match first.
    for (qsizetype i = 0; i + 1 < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

} // namespace

Query::Query(ReadCache &cache, const QJsonArray &key, bool enabled, QObject *parent)
    : QObject(parent)
    , m_cache(&cache)
    , m_key(key)
    , m_id(ReadCache::idOf(key))
    , m_enabled(enabled)
{
    m_widget = nearestWidget(parent);
    // Kept apart from m_widget so that a destroyed widget, whose QPointer turns null, reads as
    // hidden rather than as having no widget.
    m_ownedByWidget = m_widget != nullptr;
    if (m_widget)
        m_widget->installEventFilter(this);
}

Query::~Query()
{
    if (m_cache)
        m_cache->forget(this);
}

bool Query::isShown() const
{
    if (!m_ownedByWidget)
        return true;
    return m_widget && m_widget->property("visible").toBool();
}

QJsonValue Query::data() const
{
    if (!m_cache)
        return QJsonValue::Undefined;
    if (const auto *entry = m_cache->find(m_id); entry && entry->data)
        return *entry->data;
    // The previous key's entry is used only while m_previousId is set; notify clears it once this
    // key has an answer of its own.
    if (const auto *previous = m_cache->find(m_previousId); previous && previous->data)
        return *previous->data;
    return QJsonValue::Undefined;
}

bool Query::hasData() const
{
    return !data().isUndefined();
}

bool Query::isPreviousData() const
{
    if (!m_cache)
        return false;
    const auto *entry = m_cache->find(m_id);
    return !(entry && entry->data) && hasData();
}

std::exception_ptr Query::error() const
{
    const auto *entry = m_cache ? m_cache->find(m_id) : nullptr;
    return entry ? entry->error : nullptr;
}

bool Query::isFetching() const
{
    const auto *entry = m_cache ? m_cache->find(m_id) : nullptr;
    return entry && entry->inFlight;
}

bool Query::isLoading() const
{
    // A failed read with nothing fetching ends loading; a disabled query never counts as loading.
    return m_enabled && !hasData() && (isFetching() || !error());
}

void Query::setRead(const QJsonArray &key, ReadFetch fetch, ReadOptions options)
{
    if (!m_cache)
        return;
    const QString id = ReadCache::idOf(key);
    if (id != m_id) {
        // A list keeps its rows while the next page or filter of the same read loads.
        if (endsWithParameters(key) && sameRead(key, m_key)) {
            if (const auto *current = m_cache->find(m_id); current && current->data)
                m_previousId = m_id;
        } else {
            m_previousId.clear();
        }
        m_key = key;
        m_id = id;
    }
    m_enabled = options.enabled;
    m_cache->attach(key, std::move(fetch), options);
    emit changed();
    // m_cache is checked again because the slots of changed() run before this line.
    if (m_cache && m_enabled && isShown())
        m_cache->ensure(m_id);
}

void Query::refetch()
{
    if (m_cache && m_enabled)
        m_cache->forceRead(m_id);
}

bool Query::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Show && m_cache && m_enabled)
        m_cache->ensure(m_id);
    // The event is passed on unchanged; the filter only observes Show.
    return QObject::eventFilter(watched, event);
}

} // namespace tamrik

#include "moc_query.cpp"
