#pragma once

#include <QStringList>

namespace tamrik::server {
class Database;
}

namespace tamrik::test {

// The day totals the database keeps, and the same figures added up afresh from the records,
// one line per day and group, in the same order: equal lists mean the totals kept up.
struct DayTotals
{
    QStringList kept;
    QStringList recounted;
};

DayTotals purchaseDayTotals(server::Database &db);
DayTotals ledgerDayTotals(server::Database &db);
// Customers' accounts: gold that stands and money paid to them, per customer.
DayTotals customerTotals(server::Database &db);
// Gold on hand and its cost, per company and karat; recounted batch by batch with the server's
// own rounding.
DayTotals stockTotals(server::Database &db);

} // namespace tamrik::test
