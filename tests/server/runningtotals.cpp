/*
 * Compares each running-totals table the server keeps with the same figures rebuilt from the
 * source records, so tests can check that the totals kept up. Each function produces two lists of
 * rows, each row a string with its columns joined by '|'. One list is the kept table and the other
 * is a recount, either a second query or a C++ loop. Both lists come in the same order, so a test
 * can compare them whole. Rows whose amounts are all zero are dropped on both sides, so a total
 * that fell back to zero matches a group that has no recounted row.
 */
#include "tests/server/runningtotals.h"

#include "server/stock/stockbatches.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

using namespace tamrik::server;

namespace tamrik::test {

namespace {

// Runs the query and turns each result row into one string, its columns' text joined with '|' in
// column order. A query with no rows gives an empty list. Both sides of most comparisons pass
// through here, so they share one text form for every value.
QStringList lines(Database &db, const QString &sql)
{
    QStringList found;
    QSqlQuery rows = db.exec(sql);
    while (rows.next()) {
        QStringList fields;
        for (int i = 0; i < rows.record().count(); ++i)
            fields << rows.value(i).toString();
        found << fields.join(QLatin1Char('|'));
    }
    return found;
}

} // namespace

DayTotals purchaseDayTotals(Database &db)
{
    // These six columns are the grouping key on both sides. The recount groups and orders by them
    // by position, so the kept query must list them first and in the same order.
    const QString groups = QStringLiteral("1, 2, 3, 4, 5, 6");
    // The recount maps a null karat to 0 and a set voided_at to 1, and casts every sum to BIGINT
    // so each sum comes back as an integer, as the kept columns do.
    return {lines(db,
                  QStringLiteral("SELECT company_id, purchase_date, form, stock_karat, created_by, "
                                 "voided, purchase_count, top_mg, bottom_mg, weight_mg, "
                                 "value_pesewas, paid_pesewas FROM purchase_day_totals WHERE "
                                 "purchase_count <> 0 ORDER BY ")
                      + groups),
            lines(db,
                  QStringLiteral("SELECT company_id, purchase_date, form, COALESCE(stock_karat, "
                                 "0), created_by, CASE WHEN voided_at IS NULL THEN 0 ELSE 1 END, "
                                 "COUNT(*), CAST(SUM(COALESCE(top_mg, 0)) AS BIGINT), "
                                 "CAST(SUM(COALESCE(bottom_mg, 0)) AS BIGINT), CAST(SUM(weight_mg) "
                                 "AS BIGINT), CAST(SUM(value_pesewas) AS BIGINT), "
                                 "CAST(SUM(paid_pesewas) AS BIGINT) FROM purchases GROUP BY %1 "
                                 "ORDER BY %1")
                      .arg(groups))};
}

DayTotals ledgerDayTotals(Database &db)
{
    // The recount buckets entries by whole days of milliseconds, at / 86400000: an entry at
    // 86,399,999 falls in day 0 and one at 86,400,000 in day 1. A null holder becomes 0, and a
    // group whose deltas cancel to zero is dropped, as the kept query drops zero rows.
    return {lines(db,
                  QStringLiteral("SELECT company_id, account, holder_id, day, delta_pesewas FROM "
                                 "ledger_day_totals WHERE delta_pesewas <> 0 ORDER BY 1, 2, 3, 4")),
            lines(db,
                  QStringLiteral("SELECT company_id, account, COALESCE(holder_id, 0), at / "
                                 "86400000, CAST(SUM(delta_pesewas) AS BIGINT) FROM ledger_entries "
                                 "GROUP BY 1, 2, 3, 4 HAVING SUM(delta_pesewas) <> 0 ORDER BY 1, "
                                 "2, 3, 4"))};
}

DayTotals customerTotals(Database &db)
{
    // The recount takes value, weight and lot count only from purchases that are not voided. It
    // takes paid as the negated sum of the customer's ledger deltas, so deltas of -5000 read as
    // 5000 paid. A customer whose purchases are all voided and whose payments net to zero appears
    // on neither side.
    return {lines(db,
                  QStringLiteral("SELECT party_id, company_id, value_pesewas, weight_mg, lots, "
                                 "paid_pesewas FROM party_totals WHERE value_pesewas <> 0 OR "
                                 "weight_mg <> 0 OR lots <> 0 OR paid_pesewas <> 0 ORDER BY 1")),
            lines(db,
                  QStringLiteral(
                      "SELECT p.id, p.company_id, COALESCE(g.value_pesewas, 0), "
                      "COALESCE(g.weight_mg, 0), COALESCE(g.lots, 0), COALESCE(m.paid_pesewas, "
                      "0) FROM parties p LEFT JOIN (SELECT party_id, CAST(SUM(value_pesewas) AS "
                      "BIGINT) AS value_pesewas, CAST(SUM(weight_mg) AS BIGINT) AS weight_mg, "
                      "COUNT(*) AS lots FROM purchases WHERE voided_at IS NULL GROUP BY "
                      "party_id) g ON g.party_id = p.id LEFT JOIN (SELECT party_id, "
                      "CAST(-SUM(delta_pesewas) AS BIGINT) AS paid_pesewas FROM ledger_entries "
                      "WHERE party_id IS NOT NULL GROUP BY party_id) m ON m.party_id = p.id "
                      "WHERE g.lots IS NOT NULL OR COALESCE(m.paid_pesewas, 0) <> 0 ORDER BY "
                      "1"))};
}

DayTotals stockTotals(Database &db)
{
    // Weight and cost still held, keyed by company and karat. std::map keeps the keys sorted,
    // which gives the same order as ORDER BY 1, 2 in the kept query.
    std::map<std::pair<qint64, int>, std::pair<qint64, qint64>> held;
    QSqlQuery batches = db.exec(
        QStringLiteral("SELECT company_id, COALESCE(karat, 0) AS karat, received_mg, "
                       "remaining_mg, cost_pesewas FROM stock_batches WHERE voided_at IS NULL"));
    const SqlRow batch(batches);
    while (batches.next()) {
        const qint64 received = batch.value("received_mg").toLongLong();
        const qint64 remaining = batch.value("remaining_mg").toLongLong();
        auto &[weight, cost]
            = held[{batch.value("company_id").toLongLong(), batch.value("karat").toInt()}];
        weight += remaining;
        // Cost is shared out in proportion to what remains, using the server's mulDivRound. For
        // example, cost 1000 with 300 mg received and 100 mg remaining gives 1000*100/300, 333.3
        // before rounding. A batch with nothing received adds its weight but no cost, and this
        // check also keeps the division away from zero.
        if (received != 0)
            cost += mulDivRound(batch.value("cost_pesewas").toLongLong(), remaining, received);
    }
    QStringList recounted;
    for (const auto &[key, sums] : held) {
        // Groups whose weight and cost both come to zero are left out, matching the WHERE clause
        // of the kept query.
        if (sums.first != 0 || sums.second != 0)
            recounted << QStringLiteral("%1|%2|%3|%4")
                             .arg(key.first)
                             .arg(key.second)
                             .arg(sums.first)
                             .arg(sums.second);
    }
    return {lines(db,
                  QStringLiteral("SELECT company_id, karat, remaining_mg, remaining_cost_pesewas "
                                 "FROM stock_totals WHERE remaining_mg <> 0 OR "
                                 "remaining_cost_pesewas <> 0 ORDER BY 1, 2")),
            recounted};
}

} // namespace tamrik::test
