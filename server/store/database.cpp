/*
 * Wraps a SQLite or PostgreSQL database behind Qt SQL, with one connection per thread for each
 * Database object. Each connection is opened on first use and closed when its thread ends or the
 * object is destroyed. Each connection carries its own transaction depth, statement cache and
 * callbacks to run after commit. begin, commit and rollback nest by counting, so only the
 * outermost call reaches the database. On SQLite, writers also queue on the object's writer mutex
 * before BEGIN IMMEDIATE. The constructor reads the URL and brings the schema up to date through
 * migrate.
 */
#include "server/store/database.h"

#include "server/store/migrations.h"
#include "server/store/statementcache.h"
#include "server/store/storeerror.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QSqlError>
#include <QThread>
#include <QUrlQuery>

#include <map>
#include <vector>

namespace tamrik::server {

namespace {

// Numbers each Database object so that two objects on one thread get distinct connection names.
QAtomicInteger<quint64> s_nextDatabase;

// As long as SQLite itself waits for a busy database.
constexpr std::chrono::seconds kWriterWait{15};

struct ConnectionState
{
    // Only the outermost begin, and the commit or rollback that brings this back to 0, reach the
    // database.
    int depth = 0; // of nested transactions
    // Records whether this connection's transaction holds the writer mutex, so the mutex is
    // unlocked exactly once.
    bool holdsWriter = false;
    // Work queued during a transaction. It runs after the outermost commit and is dropped on
    // rollback.
    std::vector<std::function<void()>> afterCommit;
    StatementCache statements;
};

// Connections this thread opened; closed and removed when the thread ends.
struct ThreadConnections
{
    std::map<QString, ConnectionState> names;
    ~ThreadConnections()
    {
        for (auto &[name, state] : names) {
            state.statements.clear();
            {
                // The handle is scoped so it is released before removeDatabase, which Qt expects
                // of a connection being removed.
                QSqlDatabase db = QSqlDatabase::database(name, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    }
};

thread_local ThreadConnections t_connections;

// Qt connections belong to the thread that made them, so the thread id is part of the name.
QString connectionName(const QString &prefix)
{
    return prefix + QLatin1Char('/')
           + QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

} // namespace

Database::Database(const QString &url)
    : m_namePrefix(QStringLiteral("tamrik-db-%1").arg(s_nextDatabase.fetchAndAddRelaxed(1)))
{
    // The path is everything after the 7 characters of sqlite:, so sqlite:data.db opens data.db.
    if (url.startsWith(QStringLiteral("sqlite:"))) {
        m_dialect = Dialect::Sqlite;
        m_sqlitePath = url.mid(7);
        if (m_sqlitePath.isEmpty())
            throw StoreError("The SQLite database needs a file path: sqlite:PATH");
    } else if (url.startsWith(QStringLiteral("postgresql://"))
               || url.startsWith(QStringLiteral("postgres://"))) {
        m_dialect = Dialect::Postgres;
        m_postgresUrl = QUrl(url);
        if (!m_postgresUrl.isValid() || m_postgresUrl.host().isEmpty())
            throw StoreError("The PostgreSQL address could not be read.");
    } else {
        throw StoreError("The database must be sqlite:PATH or postgresql://…");
    }
    // WAL lets readers go on while one connection writes, and SQLite keeps this setting in the
    // database file.
    if (m_dialect == Dialect::Sqlite)
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // The schema is migrated during construction, so a built object is ready for queries.
    migrate();
}

Database::~Database()
{
    // Only the calling thread's connection can be closed here; connections on other threads close
    // when those threads end.
    const QString name = connectionName(m_namePrefix);
    if (t_connections.names.erase(name) > 0) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase Database::openConnection(const QString &name)
{
    QSqlDatabase db;
    if (m_dialect == Dialect::Sqlite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_sqlitePath);
        // SQLite's own busy wait is set to the same 15 s as the writer mutex, given in
        // milliseconds as 15000.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1")
                .arg(std::chrono::duration_cast<std::chrono::milliseconds>(kWriterWait).count()));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(m_postgresUrl.host());
        db.setPort(m_postgresUrl.port(5432));
        db.setUserName(m_postgresUrl.userName());
        db.setPassword(m_postgresUrl.password());
        // The URL path starts with a slash, which mid(1) drops, so /books names the database
        // books.
        db.setDatabaseName(m_postgresUrl.path().mid(1));
    }
    if (!db.open()) {
        const QString reason = db.lastError().text();
        // The handle is dropped before removeDatabase so the failed connection can be removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw StoreError(("The database could not be opened: " + reason).toStdString());
    }
    // The state is registered only after a successful open, so a failed open leaves nothing behind
    // for the thread to close.
    t_connections.names.emplace(name, ConnectionState{});
    if (m_dialect == Dialect::Sqlite) {
        // FULL: a recorded purchase survives a power cut, not only a crash of the server.
        for (const char *pragma : {"PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL"}) {
            QSqlQuery query(db);
            if (!query.exec(QString::fromLatin1(pragma)))
                throw StoreError(query.lastError().text().toStdString());
        }
    }
    return db;
}

QSqlDatabase Database::connection()
{
    const QString name = connectionName(m_namePrefix);
    if (t_connections.names.count(name) > 0)
        return QSqlDatabase::database(name, false);
    return openConnection(name);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    const QSqlDatabase db = connection();
    // PostgreSQL cannot prepare schema and transaction statements; those never carry values.
    if (values.isEmpty()) {
        // Statements without values run unprepared and forward-only; statements with values go
        // through the connection's statement cache.
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(sql))
            throw StoreError(("Statement failed: " + query.lastError().text()).toStdString());
        return query;
    }
    return t_connections.names[connectionName(m_namePrefix)].statements.run(db, sql, values);
}

StatementCounts Database::statementCounts()
{
    // Opening the connection first makes sure its state exists before it is looked up.
    connection();
    return t_connections.names[connectionName(m_namePrefix)].statements.counts();
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(sql, values);
    // No row gives an invalid QVariant, which callers can test with isValid.
    return query.next() ? query.value(0) : QVariant();
}

void Database::begin()
{
    connection();
    ConnectionState &state = t_connections.names[connectionName(m_namePrefix)];
    // Nested begins only count up; the first one does the work.
    if (state.depth++ > 0)
        return;
    try {
        if (m_dialect == Dialect::Sqlite) {
            // SQLite lets one writer in at a time and makes the others poll with growing
            // sleeps; queueing on a mutex hands the lock over the moment it is free.
            if (!m_writer.try_lock_for(kWriterWait))
                throw StoreError("The database stayed busy.");
            // Set only after the lock is taken, so the catch below unlocks only a mutex this call
            // holds.
            state.holdsWriter = true;
        }
        exec(m_dialect == Dialect::Sqlite ? QStringLiteral("BEGIN IMMEDIATE")
                                          : QStringLiteral("BEGIN"));
    } catch (...) {
        // A failed begin leaves no transaction open, so the depth returns to 0 instead of staying
        // at 1.
        state.depth = 0;
        releaseWriter(state.holdsWriter);
        throw;
    }
}

void Database::releaseWriter(bool &holdsWriter)
{
    if (std::exchange(holdsWriter, false))
        m_writer.unlock();
}

void Database::commit()
{
    ConnectionState &state = t_connections.names[connectionName(m_namePrefix)];
    // An inner commit only counts down; the outermost one commits.
    if (--state.depth > 0)
        return;
    exec(QStringLiteral("COMMIT"));
    releaseWriter(state.holdsWriter);
    // The list is taken out before it runs, and depth is already 0, so work that calls afterCommit
    // again runs at once instead of joining the list being walked.
    for (const std::function<void()> &work : std::exchange(state.afterCommit, {}))
        work();
}

void Database::rollback()
{
    ConnectionState &state = t_connections.names[connectionName(m_namePrefix)];
    if (--state.depth > 0)
        return;
    state.depth = 0;
    state.afterCommit.clear();
    QSqlQuery query(connection());
    // ROLLBACK runs outside exec, so a failure is not thrown and the writer mutex is still
    // released.
    query.exec(QStringLiteral("ROLLBACK"));
    releaseWriter(state.holdsWriter);
}

void Database::afterCommit(std::function<void()> work)
{
    const auto open = t_connections.names.find(connectionName(m_namePrefix));
    // Outside a transaction, or on a thread with no connection yet, the work runs at once.
    if (open == t_connections.names.end() || open->second.depth == 0)
        work();
    else
        open->second.afterCommit.push_back(std::move(work));
}

int Database::schemaVersion()
{
    // An empty table gives 0, so every migration applies to a fresh database.
    return scalar(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM schema_migrations"))
        .toInt();
}

// On PostgreSQL, holding the company row FOR UPDATE makes other writers for the same company wait
// until this transaction ends.
void Database::lockCompany(qint64 companyId)
{
    // SQLite's BEGIN IMMEDIATE already holds the one write lock.
    if (m_dialect == Dialect::Postgres)
        exec(QStringLiteral("SELECT id FROM companies WHERE id = ? FOR UPDATE"), {companyId});
}

void Database::migrate()
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY "
                        "KEY, applied_at BIGINT NOT NULL)"));
    const int current = schemaVersion();
    for (const Migration &migration : migrations()) {
        if (migration.version <= current)
            continue;
        // Each migration's statements and its version row go through one transaction call, so
        // versions already recorded are skipped on the next start.
        transaction([&] {
            for (const QString &statement : migration.statements)
                exec(adaptToDialect(statement, m_dialect));
            for (const RowTrigger &trigger : migration.triggers)
                for (const QString &statement : createTrigger(trigger, m_dialect))
                    exec(statement);
            exec(
                QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)"),
                {migration.version, QDateTime::currentMSecsSinceEpoch()});
        });
    }
}

} // namespace tamrik::server
