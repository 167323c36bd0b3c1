#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace tamrik::server {

// Reads the current row of a query by column name. The names are taken from the result once;
// each read then checks the column after the last one read first, so a row read in select
// order costs one comparison per cell. Reading a column the query does not have throws.
class SqlRow
{
public:
    explicit SqlRow(const QSqlQuery &query);

    template<qsizetype N>
    QVariant value(const char (&column)[N]) const
    {
        return value(QLatin1StringView(column, N - 1));
    }
    QVariant value(QLatin1StringView column) const { return m_query.value(position(column)); }
    template<qsizetype N>
    bool isNull(const char (&column)[N]) const
    {
        return m_query.isNull(position(QLatin1StringView(column, N - 1)));
    }

private:
    int position(QLatin1StringView column) const;

    const QSqlQuery &m_query;
    QList<QString> m_names;
    mutable int m_next = 0;
};

} // namespace tamrik::server
