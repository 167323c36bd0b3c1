/*
 * Lends a statement the connection keeps prepared to a caller as that caller's own QSqlQuery
 * result. Each read and fetch goes through to the kept statement, and moved() copies its row
 * position back after each successful move. giveBack() finishes the statement and runs the
 * callback; it is reached from the destructor or from detachFromResultSet(), and after it every
 * read returns empty or -1.
 */
#include "server/store/leasedresult.h"

#include <QSqlDriver>

namespace tamrik::server {

LeasedResult::LeasedResult(QSqlQuery &statement, std::function<void()> giveBack)
    : QSqlResult(statement.driver())
    , m_statement(&statement)
    , m_giveBack(std::move(giveBack))
{
    // Copies the kept statement's state, so the wrapping QSqlQuery already counts as run and sits
    // before its first row without executing anything again.
    setQuery(statement.lastQuery());
    setForwardOnly(statement.isForwardOnly());
    setSelect(statement.isSelect());
    setActive(statement.isActive());
    setAt(QSql::BeforeFirstRow);
}

LeasedResult::~LeasedResult()
{
    giveBack();
}

void LeasedResult::giveBack()
{
    if (!m_statement)
        return;
    // A statement left part-read would keep SQLite's read snapshot open.
    m_statement->finish();
    // The pointer is cleared and the callback emptied before it runs, so a later call (the
    // destructor after a detach) returns early and the statement is given back once.
    m_statement = nullptr;
    std::exchange(m_giveBack, {})();
}

QVariant LeasedResult::data(int i)
{
    return m_statement ? m_statement->value(i) : QVariant();
}

bool LeasedResult::isNull(int i)
{
    return !m_statement || m_statement->isNull(i);
}

bool LeasedResult::reset(const QString &)
{
    // A kept statement is run again through the database, never through its rows.
    return false;
}

bool LeasedResult::moved(bool found)
{
    // Only a successful move updates the position; on failure the position QSqlResult already
    // holds stays.
    if (found)
        setAt(m_statement->at());
    return found;
}

bool LeasedResult::fetch(int i)
{
    return m_statement && moved(m_statement->seek(i));
}

bool LeasedResult::fetchNext()
{
    return m_statement && moved(m_statement->next());
}

bool LeasedResult::fetchPrevious()
{
    return m_statement && moved(m_statement->previous());
}

bool LeasedResult::fetchFirst()
{
    if (!m_statement)
        return false;
    return moved(m_statement->at() == QSql::BeforeFirstRow ? m_statement->next()
                                                           : m_statement->first());
}

bool LeasedResult::fetchLast()
{
    return m_statement && moved(m_statement->last());
}

int LeasedResult::size()
{
    // -1 once the statement has been given back, the same value Qt uses for an unknown size.
    return m_statement ? m_statement->size() : -1;
}

int LeasedResult::numRowsAffected()
{
    return m_statement ? m_statement->numRowsAffected() : -1;
}

QSqlRecord LeasedResult::record() const
{
    // Column names are asked for on every value(name); they do not change between rows.
    if (!m_columnsRead && m_statement) {
        m_columns = m_statement->record();
        // Keeps only the column names, so the cached record carries no row's values.
        m_columns.clearValues();
        m_columnsRead = true;
    }
    return m_columns;
}

QVariant LeasedResult::lastInsertId() const
{
    return m_statement ? m_statement->lastInsertId() : QVariant();
}

void LeasedResult::detachFromResultSet()
{
    giveBack();
}

} // namespace tamrik::server
