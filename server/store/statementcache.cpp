/*
 * Keeps one prepared statement per SQL text for a connection. run asks keptFor for it. On a hit
 * keptFor returns the kept statement. On a miss it prepares and stores a new one after makeRoom
 * evicts the least recently run idle entry. While that text's statement is still leased, keptFor
 * returns null and run prepares an uncached statement instead. A leased statement stays inUse
 * until its LeasedResult releases it.
 */
#include "server/store/statementcache.h"

#include "server/store/leasedresult.h"
#include "server/store/storeerror.h"

#include <QSqlError>

namespace tamrik::server {

namespace {

// Enough for every fixed statement of the server; lists build their SQL from filters, and
// those texts must not grow the cache without end.
constexpr qsizetype kCapacity = 256;

QSqlQuery prepared(const QSqlDatabase &connection, const QString &sql)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw StoreError(("Could not prepare: " + query.lastError().text()).toStdString());
    return query;
}

void bindAndRun(QSqlQuery &query, const QVariantList &values)
{
    // Binding is by position, so values must follow the order of the ? placeholders.
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    if (!query.exec())
        throw StoreError(("Statement failed: " + query.lastError().text()).toStdString());
}

} // namespace

StatementCache::~StatementCache()
{
    clear();
}

void StatementCache::clear()
{
    m_kept.clear();
}

void StatementCache::makeRoom()
{
    // If every entry is in use, nothing is evicted, and the insert that follows still grows the
    // hash past kCapacity.
    if (m_kept.size() < kCapacity)
        return;
    auto oldest = m_kept.end();
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if (!it.value()->inUse
            && (oldest == m_kept.end() || it.value()->lastUse < oldest.value()->lastUse))
            oldest = it;
    if (oldest != m_kept.end())
        m_kept.erase(oldest);
}

std::shared_ptr<StatementCache::Kept> StatementCache::keptFor(const QSqlDatabase &connection,
                                                              const QString &sql)
{
    const auto found = m_kept.constFind(sql);
    if (found != m_kept.cend()) {
        if (found.value()->inUse)
            return nullptr;
        ++m_counts.reused;
        return found.value();
    }
    makeRoom();
    auto kept = std::make_shared<Kept>(Kept{prepared(connection, sql)});
    ++m_counts.prepared;
    m_kept.insert(sql, kept);
    return kept;
}

QSqlQuery
StatementCache::run(const QSqlDatabase &connection, const QString &sql, const QVariantList &values)
{
    const std::shared_ptr<Kept> kept = keptFor(connection, sql);
    if (!kept) {
        QSqlQuery own = prepared(connection, sql);
        ++m_counts.prepared;
        bindAndRun(own, values);
        return own;
    }
    // lastUse takes a rising counter, so the smallest value marks the least recently run entry.
    kept->lastUse = ++m_uses;
    kept->inUse = true;
    try {
        bindAndRun(kept->statement, values);
    } catch (...) {
        // On failure no lease is made to release it later, so the statement is finished and freed
        // here.
        kept->statement.finish();
        kept->inUse = false;
        throw;
    }
    // The lease holds the statement even if the cache lets go of it meanwhile.
    return QSqlQuery(new LeasedResult(kept->statement, [kept] { kept->inUse = false; }));
}

} // namespace tamrik::server
