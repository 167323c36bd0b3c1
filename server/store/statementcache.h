#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

namespace tamrik::server {

// How often statements were prepared and how often a kept one served instead.
struct StatementCounts
{
    qint64 prepared = 0;
    qint64 reused = 0;
};

// The prepared statements of one connection, kept by their SQL text so a statement that runs
// on every purchase is prepared once per connection. Belongs to the thread that owns the
// connection. A statement still being read when the same text runs again is left alone: that
// run gets a statement of its own.
class StatementCache final
{
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(StatementCache &&) noexcept = default;
    StatementCache &operator=(StatementCache &&) noexcept = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // Runs sql with the values bound in order; throws StoreError on failure.
    QSqlQuery run(const QSqlDatabase &connection, const QString &sql, const QVariantList &values);
    StatementCounts counts() const { return m_counts; }
    // Drops every kept statement; needed before the connection closes.
    void clear();

private:
    struct Kept
    {
        QSqlQuery statement;
        bool inUse = false;
        quint64 lastUse = 0;
    };

    std::shared_ptr<Kept> keptFor(const QSqlDatabase &connection, const QString &sql);
    void makeRoom();

    QHash<QString, std::shared_ptr<Kept>> m_kept;
    quint64 m_uses = 0;
    StatementCounts m_counts;
};

} // namespace tamrik::server
