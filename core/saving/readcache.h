#pragma once

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QObject>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tamrik {

class Query;

// One read of the server, made again whenever the cache decides to.
using ReadFetch = std::function<QFuture<QJsonValue>()>;

struct ReadOptions
{
    // How long an answer stays fresh; none takes the usual kFreshFor.
    std::optional<std::chrono::milliseconds> freshFor;
    // False: the read is not made at all (for example a list the role may not see).
    bool enabled = true;
};

// The client's memory of what it last read, one entry per key. Keys are lists of parts (texts,
// numbers, parameter objects); parameter objects compare field by field. Answers are shown at once
// and read again when they are no longer fresh and a live, visible Query shows them.
class ReadCache final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadCache)

public:
    // Monotonic milliseconds; tests inject their own.
    using Clock = std::function<qint64()>;

    static constexpr std::chrono::milliseconds kFreshFor{15'000};
    static constexpr std::chrono::milliseconds kForever = std::chrono::milliseconds::max();
    static constexpr std::chrono::milliseconds kRetryDelay{1'000};

    explicit ReadCache(QObject *parent = nullptr);
    ~ReadCache() override;

    void setClock(Clock clock);
    void setRetryDelay(std::chrono::milliseconds delay);

    // A child of parent that shows the read of key; reads through fetch when needed.
    Query *watch(const QJsonArray &key, ReadFetch fetch, ReadOptions options, QObject *parent);

    // The answer of key without showing it: the fresh one at once, else the next one read, which
    // a read of key already in flight shares. Fails with that read's error.
    QFuture<QJsonValue> fetch(const QJsonArray &key, ReadFetch fetch, ReadOptions options = {});

    // Marks every answer stale and reads the shown ones again at once; the future finishes when
    // those reads have finished, successfully or not.
    QFuture<void> refreshAll();
    // The same for the keys that begin with the parts of prefix.
    QFuture<void> refresh(const QJsonArray &prefix);
    // Forgets every answer; shown reads start again from nothing.
    void clear();
    int readsInFlight() const { return m_inFlight; }

    // Reads again the shown answers that are no longer fresh (the network came back).
    void refetchShownStale();

signals:
    void readsInFlightChanged(int count);

private:
    friend class Query;
    struct Entry
    {
        QString id;
        QJsonArray key;
        ReadFetch fetch;
        std::chrono::milliseconds freshFor = kFreshFor;
        std::optional<QJsonValue> data;
        std::exception_ptr error;
        qint64 answeredAt = 0;
        // Bumped whenever the answer is declared stale; an answer counts as fresh only when it was
        // asked for in the current generation.
        quint64 generation = 0;
        quint64 answeredGeneration = 0;
        bool inFlight = false;
        // Called once the entry has no read in flight and none owed to a shown screen.
        QList<std::function<void()>> settled;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    static QString idOf(const QJsonArray &key);
    qint64 now() const;
    Entry *find(const QString &id) const;
    EntryPtr attach(const QJsonArray &key, ReadFetch fetch, const ReadOptions &options);
    bool isFresh(const Entry &entry) const;
    bool isShown(const QString &id) const;
    void ensure(const QString &id);
    void forceRead(const QString &id);
    void startRead(const EntryPtr &entry);
    void attempt(const EntryPtr &entry, quint64 generation, int repeatsLeft);
    void finish(const EntryPtr &entry,
                quint64 generation,
                int repeatsLeft,
                const QJsonValue &value,
                const std::exception_ptr &error);
    void changeInFlight(int delta);
    void notify(const QString &id);
    void forget(Query *query);
    void watchNetwork();

    QHash<QString, EntryPtr> m_entries;
    QList<Query *> m_queries;
    QElapsedTimer m_elapsed;
    Clock m_clock;
    std::chrono::milliseconds m_retryDelay = kRetryDelay;
    int m_inFlight = 0;
};

} // namespace tamrik
