#pragma once

#include "server/store/statementcache.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <exception>
#include <functional>
#include <mutex>
#include <utility>

namespace tamrik::server {

// The server's one SQL layer over SQLite ("sqlite:PATH") or PostgreSQL ("postgresql://…").
// Each thread gets its own connection. Every value reaches SQL as a bound parameter.
class Database
{
public:
    enum class Dialect { Sqlite, Postgres };

    // Opens the store and runs the migrations it has not seen yet; throws StoreError.
    explicit Database(const QString &url);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Dialect dialect() const { return m_dialect; }

    // Runs one statement with the values bound in order; throws StoreError on failure. A
    // statement with values stays prepared on this thread's connection for its next run.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // Runs work inside one transaction that takes the write lock at once (BEGIN IMMEDIATE on
    // SQLite); nested calls join the outer one. Any exception rolls everything back.
    template<typename Work>
    auto transaction(Work &&work) -> decltype(work())
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                std::forward<Work>(work)();
                commit();
            } else {
                auto result = std::forward<Work>(work)();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

    // Runs work once this thread's transaction has committed, or at once outside a transaction;
    // a rollback drops it.
    void afterCommit(std::function<void()> work);

    // The statements this thread's connection prepared and reused so far.
    StatementCounts statementCounts();

    int schemaVersion();
    // Inside a transaction: holds the company's row until commit, so checks that span several
    // rows of one company (the last administrator, the activity chain) see no concurrent change.
    void lockCompany(qint64 companyId);

private:
    QSqlDatabase connection();
    QSqlDatabase openConnection(const QString &name);
    void begin();
    void commit();
    void rollback();
    void releaseWriter(bool &holdsWriter);
    void migrate();

    Dialect m_dialect;
    QString m_sqlitePath;
    QUrl m_postgresUrl;
    QString m_namePrefix;
    std::timed_mutex m_writer; // the one SQLite writer of this process
};

} // namespace tamrik::server
