#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tamrik::server {

class Clock;
class Database;

// The report figures, all computed here from the books.
class CompanyReports
{
public:
    CompanyReports(Database &db, const Clock &clock, qint64 companyId);

    // Money held, stock, today's and this month's deliveries, and who owes whom (the customer
    // and aggregator totals are magnitudes; the side is in each field's name).
    QJsonObject overview();
    // Money received from aggregators and settled back by customers on each of the 30 days up
    // to today, oldest first, days without any included.
    QJsonArray cashTrend();
    // Gold delivered in the period with what it cost (taken oldest batch first when delivered),
    // stock count adjustments, expenses by category and net profit. from and to may be empty.
    QJsonObject profit(const QString &from, const QString &to);

private:
    qint64 sum(const QString &sql, const QVariantList &values);

    Database &m_db;
    const Clock &m_clock;
    qint64 m_companyId;
};

} // namespace tamrik::server
