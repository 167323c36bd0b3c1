/*
 * Lowercases the result's column names once, then finds each requested name by a circular search
 * that starts just past the last match, so requested names must be lowercase.
 */
#include "server/store/sqlrow.h"

#include <QSqlRecord>

#include <stdexcept>

namespace tamrik::server {

SqlRow::SqlRow(const QSqlQuery &query)
    : m_query(query)
{
    const QSqlRecord record = query.record();
    m_names.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        m_names.append(record.fieldName(i).toLower());
}

int SqlRow::position(QLatin1StringView column) const
{
    const int count = int(m_names.size());
    for (int step = 0; step < count; ++step) {
        // With columns a, b, c and m_next at 2, reading "a" checks c and then a, and leaves m_next
        // at 1.
        const int at = (m_next + step) % count;
        if (m_names.at(at) == column) {
            m_next = (at + 1) % count;
            return at;
        }
    }
    throw std::logic_error("no column " + column.toString().toStdString() + " in the result");
}

} // namespace tamrik::server
