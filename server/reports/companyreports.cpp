/*
 * Computes a company's report figures straight from the stored books, scoped to the company id
 * given at construction. overview gathers money balances, stock on hand, delivery totals for today
 * and the month so far, and customer and aggregator balances. cashTrend buckets aggregator funding
 * and customer payments into 30 daily totals ending today. profit sums deliveries, stock
 * adjustments and expenses over an optional period and derives gross and net profit. The sum
 * helper runs a single-value SQL query and reads it as a 64-bit integer.
 */
#include "server/reports/companyreports.h"

#include "core/formats.h"
#include "core/roles.h"
#include "server/aggregators/aggregatorrecords.h"
#include "server/books/businessday.h"
#include "server/books/checkedsum.h"
#include "server/books/ledger.h"
#include "server/clock.h"
#include "server/parties/partyrecords.h"
#include "server/stock/stockbatches.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

// Number of days in cashTrend, ending with today.
constexpr int kTrendDays = 30;
// A limit large enough for listAggregators to return every aggregator in one page.
constexpr qint64 kEveryRow = 1'000'000'000;

// A period condition on a business-date column; empty bounds are left out.
QString period(const QString &column, const QString &from, const QString &to, QVariantList &values)
{
    // Conditions and values are appended in the same order so each ? matches its value. For
    // example, from set and to empty gives " AND col >= ?" and adds only from. The caller's values
    // list must already hold the values for the placeholders before this condition.
    QString condition;
    if (!from.isEmpty()) {
        condition += QStringLiteral(" AND %1 >= ?").arg(column);
        values << from;
    }
    if (!to.isEmpty()) {
        condition += QStringLiteral(" AND %1 <= ?").arg(column);
        values << to;
    }
    return condition;
}

} // namespace

CompanyReports::CompanyReports(Database &db, const Clock &clock, qint64 companyId)
    : m_db(db)
    , m_clock(clock)
    , m_companyId(companyId)
{}

qint64 CompanyReports::sum(const QString &sql, const QVariantList &values)
{
    return m_db.scalar(sql, values).toLongLong();
}

QJsonObject CompanyReports::overview()
{
    const QString today = businessDate(m_clock.nowMs());
    const MoneyBalances money = Ledger(m_db, m_clock).balances(m_companyId);
    const KaratHolding stock = StockBatches(m_db).onHand(m_companyId, KaratScope::all());
    // Sums one deliveries column over deliveries that are not voided, with both date bounds
    // inclusive; COALESCE makes a period without deliveries give 0.
    const auto delivered = [this](const QString &column, const QString &from, const QString &to) {
        return sum(QStringLiteral("SELECT CAST(COALESCE(SUM(%1), 0) AS BIGINT) FROM deliveries "
                                  "WHERE company_id = ? AND voided_at IS NULL AND delivery_date "
                                  ">= ? AND delivery_date <= ?")
                       .arg(column),
                   {m_companyId, from, to});
    };
    const CustomerBalances customers = customerBalances(m_db, m_companyId);
    qint64 goldOwed = 0, owedCount = 0, dueFrom = 0, dueFromCount = 0;
    // Positive balances add to goldOwed and negative ones add their magnitude to dueFrom, while
    // zero balances are not counted. For example, balances 500, -200 and 0 give goldOwed 500 with
    // owedCount 1, and dueFrom 200 with dueFromCount 1.
    for (const AggregatorRecord &aggregator :
         listAggregators(m_db, m_companyId, {}, kEveryRow, 0).items) {
        const qint64 balance = aggregator.balancePesewas();
        if (balance > 0) {
            goldOwed = checkedAdd(goldOwed, balance);
            ++owedCount;
        } else if (balance < 0) {
            // Subtracting a negative balance adds its magnitude.
            dueFrom = checkedSubtract(dueFrom, balance);
            ++dueFromCount;
        }
    }
    return QJsonObject{
        {QStringLiteral("balances"),
         QJsonObject{{QStringLiteral("vault"), money.vault},
                     {QStringLiteral("till"), money.till},
                     {QStringLiteral("bank"), money.bank},
                     {QStringLiteral("mobile_money"), money.mobileMoney},
                     {QStringLiteral("staff"), money.staff},
                     {QStringLiteral("total"), money.total()}}},
        {QStringLiteral("stockWeightMg"), stock.weightMg},
        {QStringLiteral("stockCostPesewas"), stock.costPesewas},
        {QStringLiteral("today"),
         QJsonObject{
             {QStringLiteral("salesPesewas"),
              delivered(QStringLiteral("total_pesewas"), today, today)},
             {QStringLiteral("goldOutMg"), delivered(QStringLiteral("weight_mg"), today, today)}}},
        {QStringLiteral("month"),
         QJsonObject{{QStringLiteral("salesPesewas"),
                      delivered(QStringLiteral("total_pesewas"), monthStart(today), today)}}},
        {QStringLiteral("customers"),
         QJsonObject{{QStringLiteral("owedToThemPesewas"), customers.owedToThemPesewas},
                     {QStringLiteral("owedToThemCount"), customers.owedToThemCount},
                     {QStringLiteral("owedByThemPesewas"), customers.owedByThemPesewas},
                     {QStringLiteral("owedByThemCount"), customers.owedByThemCount}}},
        {QStringLiteral("aggregators"),
         QJsonObject{{QStringLiteral("goldOwedPesewas"), goldOwed},
                     {QStringLiteral("owedCount"), owedCount},
                     {QStringLiteral("dueFromPesewas"), dueFrom},
                     {QStringLiteral("dueFromCount"), dueFromCount}}},
    };
}

QJsonArray CompanyReports::cashTrend()
{
    const QString today = businessDate(m_clock.nowMs());
    // The window starts 29 days before today, so with today it spans 30 days.
    const QString first = addDays(today, 1 - kTrendDays);
    // The window is counted in milliseconds from the start of its first day, and funding rows are
    // selected within [startMs, startMs + 30 days).
    const qint64 startMs = *dayStartMs(first);
    QList<qint64> inflows(kTrendDays, 0);
    QSqlQuery funding = m_db.exec(
        QStringLiteral("SELECT at, delta_pesewas FROM ledger_entries WHERE company_id = ? AND "
                       "kind = 'aggregator_funding' AND reversed = 0 AND at >= ? AND at < ?"),
        {m_companyId, startMs, startMs + kTrendDays * kDayMs});
    const SqlRow funded(funding);
    while (funding.next()) {
        // The bucket index is the whole days since startMs. For example, at = startMs + 2.5 days
        // lands in bucket 2. The query bounds keep the index within 0 to 29.
        qint64 &inflow = inflows[(funded.value("at").toLongLong() - startMs) / kDayMs];
        inflow = checkedAdd(inflow, funded.value("delta_pesewas").toLongLong());
    }
    // Customer payments carry a business date rather than a moment, so they are grouped per date
    // with both ends inclusive and placed by that date's start.
    QSqlQuery settled = m_db.exec(
        QStringLiteral("SELECT payment_date, CAST(SUM(amount_pesewas) AS BIGINT) AS amount FROM "
                       "customer_payments WHERE company_id = ? AND direction = 'from_customer' "
                       "AND voided_at IS NULL AND payment_date >= ? AND payment_date <= ? GROUP "
                       "BY payment_date"),
        {m_companyId, first, today});
    const SqlRow settledDay(settled);
    while (settled.next()) {
        const qint64 day
            = (*dayStartMs(settledDay.value("payment_date").toString()) - startMs) / kDayMs;
        inflows[day] = checkedAdd(inflows.at(day), settledDay.value("amount").toLongLong());
    }
    QJsonArray points;
    // Days with no inflow are still listed with 0, so the array always has 30 points, oldest
    // first.
    for (int day = 0; day < kTrendDays; ++day)
        points.append(QJsonObject{{QStringLiteral("date"), addDays(first, day)},
                                  {QStringLiteral("inflowPesewas"), inflows.at(day)}});
    return points;
}

QJsonObject CompanyReports::profit(const QString &from, const QString &to)
{
    // The values start with the company id so the placeholders that period appends follow it in
    // order; the same pattern holds for the adjustment and expense values below.
    QVariantList deliveryValues{m_companyId};
    QSqlQuery delivered = m_db.exec(
        QStringLiteral("SELECT CAST(COALESCE(SUM(total_pesewas), 0) AS BIGINT) AS sales, "
                       "CAST(COALESCE(SUM(weight_mg), 0) AS BIGINT) AS weight_mg, "
                       "CAST(COALESCE(SUM(cost_pesewas), 0) AS BIGINT) AS cost FROM deliveries "
                       "WHERE "
                       "company_id = ? AND voided_at IS NULL")
            + period(QStringLiteral("delivery_date"), from, to, deliveryValues),
        deliveryValues);
    // An aggregate query without GROUP BY returns exactly one row, so this next() positions on the
    // totals.
    delivered.next();
    const SqlRow deliveries(delivered);
    const qint64 sales = deliveries.value("sales").toLongLong();
    const qint64 cost = deliveries.value("cost").toLongLong();
    QVariantList adjustmentValues{m_companyId};
    const qint64 adjustments
        = sum(QStringLiteral("SELECT CAST(COALESCE(SUM(value_pesewas), 0) AS BIGINT) FROM "
                             "stock_adjustments WHERE company_id = ?")
                  + period(QStringLiteral("adjustment_date"), from, to, adjustmentValues),
              adjustmentValues);
    QVariantList expenseValues{m_companyId};
    QSqlQuery byCategory = m_db.exec(
        QStringLiteral(
            "SELECT category, CAST(SUM(amount_pesewas) AS BIGINT) AS amount, COUNT(*) AS "
            "counted FROM "
            "expenses WHERE company_id = ? AND voided_at IS NULL")
            + period(QStringLiteral("expense_date"), from, to, expenseValues)
            + QStringLiteral(" GROUP BY category"),
        expenseValues);
    QMap<QString, std::pair<qint64, qint64>> spent;
    const SqlRow spending(byCategory);
    while (byCategory.next())
        spent.insert(
            spending.value("category").toString(),
            {spending.value("amount").toLongLong(), spending.value("counted").toLongLong()});
    QJsonArray categories;
    qint64 expenses = 0;
    // Only categories in the expense label list are reported and added to the expense total, in
    // that list's order. A stored category outside the list is left out of both.
    for (const LabelOption &category : labelOptions(expenseCategoryLabels())) {
        if (!spent.contains(category.value))
            continue;
        const auto [amount, count] = spent.value(category.value);
        expenses = checkedAdd(expenses, amount);
        categories.append(QJsonObject{{QStringLiteral("category"), category.value},
                                      {QStringLiteral("amountPesewas"), amount},
                                      {QStringLiteral("count"), count}});
    }
    // Gross is sales minus cost of goods, and net adds stock adjustments then takes away expenses.
    // For example, sales 1000, cost 700, adjustments -50 and expenses 100 give gross 300 and net
    // 150.
    const qint64 grossProfit = checkedSubtract(sales, cost);
    return QJsonObject{{QStringLiteral("salesPesewas"), sales},
                       {QStringLiteral("goldOutMg"), deliveries.value("weight_mg").toLongLong()},
                       {QStringLiteral("costOfGoodsPesewas"), cost},
                       {QStringLiteral("grossProfitPesewas"), grossProfit},
                       {QStringLiteral("stockAdjustmentPesewas"), adjustments},
                       {QStringLiteral("expensesByCategory"), categories},
                       {QStringLiteral("expensesPesewas"), expenses},
                       {QStringLiteral("netProfitPesewas"),
                        checkedSubtract(checkedAdd(grossProfit, adjustments), expenses)}};
}

} // namespace tamrik::server
