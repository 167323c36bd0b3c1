/*
 * Keeps one Entry per key id and decides when to call its fetch. watch and fetch attach the entry,
 * and ensure reads only when the entry is neither in flight nor fresh. startRead, attempt and
 * finish carry one read, with a single delayed retry for failures that are not ApiError.
 * Generations mark answers stale: refresh and forceRead bump them, and finish reads again at once
 * when a shown entry went stale mid-flight. State changes reach Query objects through notify,
 * settled callbacks let fetch and refresh wait for a read's end, and m_inFlight counts running
 * reads.
 */
#include "core/saving/readcache.h"

#include "core/api/apierror.h"
#include "core/saving/afterfinish.h"
#include "core/saving/query.h"

#include <QJsonDocument>
#include <QNetworkInformation>
#include <QPromise>
#include <QTimer>

#include <utility>

namespace tamrik {

namespace {

bool startsWith(const QJsonArray &key, const QJsonArray &prefix)
{
    if (prefix.size() > key.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (key.at(i) != prefix.at(i))
            return false;
    }
    return true;
}

// Counts down the reads a refresh waits for; finishes its future when the last one settles.
struct Barrier
{
    QPromise<void> promise;
    // Starts at one so the future cannot finish while refresh is still adding reads; refresh gives
    // up that share last.
    int remaining = 1;

    void release()
    {
        if (--remaining == 0)
            promise.finish();
    }
};

} // namespace

ReadCache::ReadCache(QObject *parent)
    : QObject(parent)
{
    m_elapsed.start();
    // The default clock counts milliseconds from construction; setClock replaces it.
    m_clock = [this] {
        return m_elapsed.elapsed();
    };
    watchNetwork();
}

ReadCache::~ReadCache()
{
    // Live queries lose their cache pointer, so their accessors answer empty instead of reaching a
    // destroyed cache.
    for (Query *query : std::as_const(m_queries))
        query->m_cache = nullptr;
}

void ReadCache::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ReadCache::setRetryDelay(std::chrono::milliseconds delay)
{
    m_retryDelay = delay;
}

QString ReadCache::idOf(const QJsonArray &key)
{
    // QJsonObject keeps its fields sorted, so equal parameter objects give equal texts.
    return QString::fromUtf8(QJsonDocument(key).toJson(QJsonDocument::Compact));
}

qint64 ReadCache::now() const
{
    return m_clock();
}

Query *
ReadCache::watch(const QJsonArray &key, ReadFetch fetch, ReadOptions options, QObject *parent)
{
    auto *query = new Query(*this, key, options.enabled, parent);
    m_queries.append(query);
    attach(key, std::move(fetch), options);
    // A query whose widget is still hidden reads later, from its Show event.
    if (query->isEnabled() && query->isShown())
        ensure(query->m_id);
    return query;
}

QFuture<QJsonValue> ReadCache::fetch(const QJsonArray &key, ReadFetch fetch, ReadOptions options)
{
    const EntryPtr entry = attach(key, std::move(fetch), options);
    // A fresh answer returns without reading; otherwise the future waits for the entry to settle,
    // sharing a read already in flight.
    if (isFresh(*entry))
        return QtFuture::makeReadyFuture(*entry->data);
    auto promise = std::make_shared<QPromise<QJsonValue>>();
    promise->start();
    entry->settled.append([entry, promise] {
        if (entry->error)
            promise->setException(entry->error);
        else if (entry->data)
            promise->addResult(*entry->data);
        else // forgotten by clear() before it answered
            promise->setException(std::make_exception_ptr(
                ApiError(QStringLiteral("internal"), QStringLiteral("Something went wrong"))));
        promise->finish();
    });
    if (!entry->inFlight)
        startRead(entry);
    return promise->future();
}

ReadCache::EntryPtr
ReadCache::attach(const QJsonArray &key, ReadFetch fetch, const ReadOptions &options)
{
    const QString id = idOf(key);
    // operator[] inserts a null pointer for a new id, filled below; an existing entry keeps its
    // answer but takes the newest fetch and freshFor.
    EntryPtr &entry = m_entries[id];
    if (!entry) {
        entry = std::make_shared<Entry>();
        entry->id = id;
        entry->key = key;
    }
    entry->fetch = std::move(fetch);
    entry->freshFor = options.freshFor.value_or(kFreshFor);
    return entry;
}

ReadCache::Entry *ReadCache::find(const QString &id) const
{
    return m_entries.value(id).get();
}

bool ReadCache::isFresh(const Entry &entry) const
{
    // A bumped generation makes any answer stale regardless of its age.
    if (!entry.data || entry.answeredGeneration != entry.generation)
        return false;
    if (entry.freshFor == kForever)
        return true;
    // With freshFor 15000 and answeredAt 1000, the answer is fresh at 15999 and stale at 16000.
    return now() - entry.answeredAt < entry.freshFor.count();
}

bool ReadCache::isShown(const QString &id) const
{
    for (const Query *query : m_queries) {
        if (query->m_id == id && query->isEnabled() && query->isShown())
            return true;
    }
    return false;
}

void ReadCache::ensure(const QString &id)
{
    const EntryPtr entry = m_entries.value(id);
    if (!entry || entry->inFlight || isFresh(*entry))
        return;
    startRead(entry);
}

void ReadCache::forceRead(const QString &id)
{
    const EntryPtr entry = m_entries.value(id);
    if (!entry || entry->inFlight)
        return;
    // Makes the current answer stale even if young, so only the answer of the read below counts as
    // fresh.
    ++entry->generation;
    startRead(entry);
}

void ReadCache::startRead(const EntryPtr &entry)
{
    entry->inFlight = true;
    changeInFlight(1);
    notify(entry->id);
    // One repeat is allowed: a failure that is not an ApiError is tried once more after
    // m_retryDelay.
    attempt(entry, entry->generation, 1);
}

void ReadCache::attempt(const EntryPtr &entry, quint64 generation, int repeatsLeft)
{
    QFuture<QJsonValue> future;
    try {
        // A fetch that throws before returning a future is handled like a failed read, retry
        // included.
        future = entry->fetch();
    } catch (...) {
        finish(entry, generation, repeatsLeft, {}, std::current_exception());
        return;
    }
    afterFinish(future, this, [this, entry, generation, repeatsLeft](QFuture<QJsonValue> done) {
        QJsonValue value;
        std::exception_ptr error;
        try {
            done.waitForFinished(); // rethrows the read's failure
            // A future that finished without a result counts as a failure.
            if (done.resultCount() == 0)
                throw ApiError(QStringLiteral("internal"), QStringLiteral("Something went wrong"));
            value = done.result();
        } catch (...) {
            error = std::current_exception();
        }
        finish(entry, generation, repeatsLeft, value, error);
    });
}

void ReadCache::finish(const EntryPtr &entry,
                       quint64 generation,
                       int repeatsLeft,
                       const QJsonValue &value,
                       const std::exception_ptr &error)
{
    // clear() replaced this entry and has already run its settled callbacks; only the in-flight
    // count is left to undo.
    if (m_entries.value(entry->id) != entry) {
        // Forgotten by clear() while it was being read.
        changeInFlight(-1);
        return;
    }
    // ApiError failures are final; other failures retry with the same generation while inFlight
    // stays set.
    if (error && !isApiError(error) && repeatsLeft > 0) {
        QTimer::singleShot(m_retryDelay, this, [this, entry, generation, repeatsLeft] {
            attempt(entry, generation, repeatsLeft - 1);
        });
        return;
    }
    if (error) {
        // A failure keeps the last answer, so a screen can still show it beside the error.
        entry->error = error;
    } else {
        // An empty answer (204) is still an answer.
        entry->data = value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
        entry->error = nullptr;
        entry->answeredAt = now();
        entry->answeredGeneration = generation;
    }
    // Declared stale while in flight (a write landed meanwhile): a shown read asks again.
    if (generation != entry->generation && isShown(entry->id)) {
        notify(entry->id);
        attempt(entry, entry->generation, 1);
        return;
    }
    entry->inFlight = false;
    notify(entry->id);
    // Taken out before the calls, so a callback that appends for a later read is not run now.
    const auto settled = std::exchange(entry->settled, {});
    for (const auto &callback : settled)
        callback();
    changeInFlight(-1);
}

void ReadCache::changeInFlight(int delta)
{
    m_inFlight += delta;
    emit readsInFlightChanged(m_inFlight);
}

void ReadCache::notify(const QString &id)
{
    const Entry *entry = find(id);
    // Gathered first and guarded by QPointer because a changed() slot may delete queries, which
    // edits m_queries.
    QList<QPointer<Query>> affected;
    for (Query *query : std::as_const(m_queries)) {
        if (query->m_id == id || query->m_previousId == id)
            affected.append(query);
    }
    for (const QPointer<Query> &query : std::as_const(affected)) {
        if (!query)
            continue;
        // A query showing a previous key's answer drops that fallback once its own key has an
        // answer.
        if (query->m_id == id && entry && entry->data)
            query->m_previousId.clear();
        emit query->changed();
    }
}

QFuture<void> ReadCache::refreshAll()
{
    // An empty prefix matches every key.
    return refresh(QJsonArray());
}

QFuture<void> ReadCache::refresh(const QJsonArray &prefix)
{
    auto barrier = std::make_shared<Barrier>();
    barrier->promise.start();
    QFuture<void> done = barrier->promise.future();

    QList<EntryPtr> matching;
    for (const EntryPtr &entry : std::as_const(m_entries)) {
        if (startsWith(entry->key, prefix))
            matching.append(entry);
    }
    for (const EntryPtr &entry : std::as_const(matching)) {
        ++entry->generation;
        // Hidden entries are only marked stale; they read when next shown, and the future does not
        // wait for them.
        if (!isShown(entry->id)) {
            notify(entry->id);
            continue;
        }
        ++barrier->remaining;
        // An entry already in flight gets the callback too; finish sees the bumped generation and
        // reads again before settling.
        entry->settled.append([barrier] { barrier->release(); });
        if (!entry->inFlight)
            startRead(entry);
    }
    // Gives up the starting share. With two shown matches, remaining went from 1 to 3, and the
    // future finishes only after this release and both reads.
    barrier->release();
    return done;
}

void ReadCache::clear()
{
    // Callbacks of the forgotten entries run now, against entries whose data and error are as they
    // were.
    const auto forgotten = std::exchange(m_entries, {});
    for (const EntryPtr &entry : forgotten) {
        for (const auto &callback : std::exchange(entry->settled, {}))
            callback();
    }
    // Shown screens keep their keys and read them again from nothing.
    const QList<QPointer<Query>> queries(m_queries.cbegin(), m_queries.cend());
    for (const QPointer<Query> &query : queries) {
        if (!query)
            continue;
        const EntryPtr old = forgotten.value(query->m_id);
        query->m_previousId.clear();
        attach(query->m_key,
               old ? old->fetch : ReadFetch(),
               ReadOptions{old ? std::optional(old->freshFor) : std::nullopt, query->isEnabled()});
    }
    for (const QPointer<Query> &query : queries) {
        if (!query)
            continue;
        emit query->changed();
        // Checked again because the slots of changed() may delete the query.
        if (query && query->isEnabled() && query->isShown())
            ensure(query->m_id);
    }
}

void ReadCache::refetchShownStale()
{
    QList<EntryPtr> stale;
    for (const EntryPtr &entry : std::as_const(m_entries)) {
        // Collected first because startRead notifies queries, and their slots may change
        // m_entries.
        if (!entry->inFlight && !isFresh(*entry) && isShown(entry->id))
            stale.append(entry);
    }
    for (const EntryPtr &entry : std::as_const(stale))
        startRead(entry);
}

void ReadCache::forget(Query *query)
{
    m_queries.removeOne(query);
}

void ReadCache::watchNetwork()
{
    // Without a network-information backend, nothing reacts to the network coming back.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return;
    connect(QNetworkInformation::instance(),
            &QNetworkInformation::reachabilityChanged,
            this,
            [this](QNetworkInformation::Reachability reachability) {
                if (reachability == QNetworkInformation::Reachability::Online)
                    refetchShownStale();
            });
}

} // namespace tamrik

#include "moc_readcache.cpp"
