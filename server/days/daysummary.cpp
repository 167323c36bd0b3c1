/*
 * Builds the figures of one business day for one company by running aggregate SQL. It reads the
 * record tables dated on the day and the ledger entries whose time falls in [m_startMs, m_endMs).
 * A recorder id can narrow it to one person's records: scope adds that filter to each narrowable
 * query and scoped binds its value as the last placeholder. endBalances is read once and shared by
 * blockers and companyJson. companyJson, ownJson and figures each assemble their answer from these
 * private queries, and none of them writes.
 */
#include "server/days/daysummary.h"

#include "core/formats.h"
#include "core/roles.h"
#include "server/access/routeaccess.h"
#include "server/auth/caller.h"
#include "server/books/checkedsum.h"
#include "server/books/ledger.h"
#include "server/clock.h"
#include "server/payments/paymentrecord.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

// Undone movements of the twelve kinds, and the entries that undid them, stay out of the figures.
const QString kLiveEntry = QStringLiteral(" AND reversed = 0 AND kind <> 'reversal'");

// Turns an account code into the subject of a blocker sentence. Any code other than vault, till
// and bank, mobile_money included, reads as the wallet; blockers never passes staff here.
QString locationSubject(const QString &account)
{
    if (account == QStringLiteral("vault"))
        return QStringLiteral("The vault");
    if (account == QStringLiteral("till"))
        return QStringLiteral("The till");
    if (account == QStringLiteral("bank"))
        return QStringLiteral("The bank account");
    return QStringLiteral("The mobile-money wallet");
}

} // namespace

// m_startMs is 0 when dayStartMs rejects the date, and the routes check the date before building a
// summary. The bounds are initialised from m_date, not from the moved-from parameter, which works
// because m_date is declared before them.
DaySummary::DaySummary(Database &db,
                       qint64 companyId,
                       QString date,
                       std::optional<qint64> recordedBy)
    : m_db(db)
    , m_companyId(companyId)
    , m_date(std::move(date))
    , m_recordedBy(recordedBy)
    , m_startMs(dayStartMs(m_date).value_or(0))
    , m_endMs(m_startMs + kDayMs)
{}

// Every caller wraps its SUM in COALESCE or uses COUNT, so a day with no matching rows gives 0.
qint64 DaySummary::sum(const QString &sql, QVariantList values)
{
    return m_db.scalar(sql, values).toLongLong();
}

// scope and scoped go together: scope adds the recorder filter to the SQL and scoped appends the
// matching value, so the filter must be the last placeholder in the text. For an own day of user
// 7, goldIn ends with AND created_by = ? and binds the company, the date and then 7.
QString DaySummary::scope(const QString &column) const
{
    return m_recordedBy ? QStringLiteral(" AND %1 = ?").arg(column) : QString();
}

QVariantList DaySummary::scoped(QVariantList values) const
{
    if (m_recordedBy)
        values.append(*m_recordedBy);
    return values;
}

// From the day's running totals, which the database keeps per form, karat and recorder.
QJsonObject DaySummary::goldIn()
{
    // An aggregate without GROUP BY returns exactly one row, so next() needs no check, and
    // COALESCE makes each sum 0 on an empty day. Only the refined form feeds refinedCount, topMg
    // and bottomMg.
    QSqlQuery row = m_db.exec(
        QStringLiteral(
            "SELECT CAST(COALESCE(SUM(purchase_count), 0) AS BIGINT) AS counted, "
            "CAST(COALESCE(SUM(weight_mg), 0) AS BIGINT) AS weight_mg, "
            "CAST(COALESCE(SUM(value_pesewas), 0) AS BIGINT) AS value_pesewas, "
            "CAST(COALESCE(SUM(CASE WHEN form = 'refined' THEN purchase_count ELSE 0 END), 0) AS "
            "BIGINT) AS refined, CAST(COALESCE(SUM(CASE WHEN form = 'refined' THEN top_mg ELSE 0 "
            "END), 0) AS BIGINT) AS top_mg, CAST(COALESCE(SUM(CASE WHEN form = 'refined' THEN "
            "bottom_mg ELSE 0 END), 0) AS BIGINT) AS bottom_mg FROM purchase_day_totals WHERE "
            "company_id = ? AND purchase_date = ? AND voided = 0")
            + scope(QStringLiteral("created_by")),
        scoped({m_companyId, m_date}));
    row.next();
    const SqlRow sums(row);
    return QJsonObject{{QStringLiteral("count"), sums.value("counted").toLongLong()},
                       {QStringLiteral("weightMg"), sums.value("weight_mg").toLongLong()},
                       {QStringLiteral("valuePesewas"), sums.value("value_pesewas").toLongLong()},
                       {QStringLiteral("refinedCount"), sums.value("refined").toLongLong()},
                       {QStringLiteral("topMg"), sums.value("top_mg").toLongLong()},
                       {QStringLiteral("bottomMg"), sums.value("bottom_mg").toLongLong()}};
}

// Money paid to customers (what was paid with the purchases included) or settled back by them,
// by method.
QJsonObject DaySummary::money(const QString &direction)
{
    // Each method starts at 0 so the answer always has all three keys; rows with any other method
    // are dropped.
    QJsonObject byMethod{{QStringLiteral("cash"), 0},
                         {QStringLiteral("mobile_money"), 0},
                         {QStringLiteral("bank"), 0}};
    const auto add = [&byMethod](QSqlQuery &rows) {
        const SqlRow row(rows);
        while (rows.next()) {
            const QString method = row.value("method").toString();
            if (byMethod.contains(method))
                byMethod[method]
                    = checkedAdd(byMethod[method].toInteger(), row.value("amount").toLongLong());
        }
    };
    // Only money to customers includes what was paid at purchase time; both directions then add
    // the customer payments of that direction. For example, 500 pesewas of cash paid with
    // purchases plus 300 in cash to_customer payments gives cash 800.
    if (direction == kToCustomer) {
        QSqlQuery paidWithPurchases = m_db.exec(
            QStringLiteral(
                "SELECT method, CAST(SUM(paid_pesewas) AS BIGINT) AS amount FROM purchases "
                "WHERE company_id = ? AND purchase_date = ? AND voided_at IS NULL")
                + scope(QStringLiteral("created_by")) + QStringLiteral(" GROUP BY method"),
            scoped({m_companyId, m_date}));
        add(paidWithPurchases);
    }
    QSqlQuery payments = m_db.exec(
        QStringLiteral("SELECT method, CAST(SUM(amount_pesewas) AS BIGINT) AS amount FROM "
                       "customer_payments WHERE company_id = ? AND payment_date = ? AND "
                       "direction = ? AND voided_at IS NULL")
            + scope(QStringLiteral("created_by")) + QStringLiteral(" GROUP BY method"),
        scoped({m_companyId, m_date, direction}));
    add(payments);
    return byMethod;
}

QJsonObject DaySummary::expenses()
{
    QSqlQuery row = m_db.exec(
        QStringLiteral(
            "SELECT COUNT(*) AS counted, CAST(COALESCE(SUM(amount_pesewas), 0) AS BIGINT) "
            "AS amount FROM expenses WHERE company_id = ? AND expense_date = ? AND voided_at IS "
            "NULL")
            + scope(QStringLiteral("created_by")),
        scoped({m_companyId, m_date}));
    row.next();
    const SqlRow sums(row);
    return QJsonObject{{QStringLiteral("count"), sums.value("counted").toLongLong()},
                       {QStringLiteral("amountPesewas"), sums.value("amount").toLongLong()}};
}

// What the day's gold left unpaid, as far as each customer is still owed money now: a customer
// paid later (or already owed nothing) no longer counts. A customer's balance is the customer
// record's running total: gold supplied (voided lots left out) less the money paid to them.
qint64 DaySummary::unpaidGold()
{
    // For each customer, the day's unpaid amount u is capped by the current balance b, which comes
    // from party_totals or is 0 when the customer has no row there. Only customers with u above 0
    // are counted. With u at 500, a b of 300 counts 300, a b of 800 counts 500, and a b of −100
    // counts 0. The balance is the customer's whole total, never narrowed to one recorder.
    return sum(
        QStringLiteral("SELECT CAST(COALESCE(SUM(CASE WHEN d.unpaid < d.balance THEN "
                       "d.unpaid WHEN d.balance > 0 THEN d.balance ELSE 0 END), 0) AS "
                       "BIGINT) FROM (SELECT g.unpaid, COALESCE(t.value_pesewas - "
                       "t.paid_pesewas, 0) AS balance FROM (SELECT party_id, "
                       "SUM(value_pesewas - paid_pesewas) AS unpaid FROM purchases WHERE "
                       "company_id = ? AND purchase_date = ? AND voided_at IS NULL")
            + scope(QStringLiteral("created_by"))
            + QStringLiteral(" GROUP BY party_id HAVING SUM(value_pesewas - paid_pesewas) "
                             "> 0) g LEFT JOIN party_totals t ON t.party_id = g.party_id) d"),
        scoped({m_companyId, m_date}));
}

qint64 DaySummary::voidedCount()
{
    // Four sources add up. They are voided purchase counts from the day totals, voided payments,
    // expenses and deliveries dated on the day, and undone ledger movements in the day's time
    // window. The recorder filter uses created_by for the records and user_id for the ledger.
    const QString by = scope(QStringLiteral("created_by"));
    qint64 count = sum(QStringLiteral("SELECT CAST(COALESCE(SUM(purchase_count), 0) AS BIGINT) "
                                      "FROM purchase_day_totals WHERE company_id = ? AND "
                                      "purchase_date = ? AND voided = 1")
                           + by,
                       scoped({m_companyId, m_date}));
    for (const auto &[table, dateColumn] :
         {std::pair{QStringLiteral("customer_payments"), QStringLiteral("payment_date")},
          std::pair{QStringLiteral("expenses"), QStringLiteral("expense_date")},
          std::pair{QStringLiteral("deliveries"), QStringLiteral("delivery_date")}}) {
        count += sum(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE company_id = ? AND %2 = ? AND "
                                    "voided_at IS NOT NULL")
                             .arg(table, dateColumn)
                         + by,
                     scoped({m_companyId, m_date}));
    }
    // One placeholder per movement kind follows the company and the two time bounds, so the IN
    // list and the values stay in step; the recorder value, if any, still comes last.
    QStringList kinds;
    QVariantList values{m_companyId, m_startMs, m_endMs};
    for (const MovementKind &kind : movementKinds()) {
        kinds << QStringLiteral("?");
        values << kind.code;
    }
    // DISTINCT group_id counts a movement whose entries share one group once, however many entries
    // it has.
    count += sum(QStringLiteral("SELECT COUNT(DISTINCT group_id) FROM ledger_entries WHERE "
                                "company_id = ? AND at >= ? AND at < ? AND reversed = 1 AND kind "
                                "IN (%1)")
                         .arg(kinds.join(QStringLiteral(", ")))
                     + scope(QStringLiteral("user_id")),
                 scoped(values));
    return count;
}

// Not narrowed to a recorder, since a closure belongs to the company; no row gives JSON null,
// which companyJson reads as an open day.
QJsonValue DaySummary::close()
{
    QSqlQuery row = m_db.exec(QStringLiteral("SELECT closed_by_name, closed_at, note FROM "
                                             "closed_days WHERE company_id = ? AND day = ?"),
                              {m_companyId, m_date});
    if (!row.next())
        return QJsonValue();
    const SqlRow closed(row);
    return QJsonObject{
        {QStringLiteral("closedByName"), closed.value("closed_by_name").toString()},
        {QStringLiteral("closedAt"), isoMoment(closed.value("closed_at").toLongLong())},
        {QStringLiteral("note"),
         closed.isNull("note") ? QJsonValue() : QJsonValue(closed.value("note").toString())}};
}

const QMap<QString, qint64> &DaySummary::endBalances()
{
    // The result is cached on first use, so blockers and companyJson read one result, and it is
    // never narrowed to a recorder. Dividing m_endMs by kDayMs gives the next day's number, so day
    // < that covers this day and every day before. If the day starts at 19000 × kDayMs, days up to
    // 19000 are summed.
    if (!m_endBalances) {
        QMap<QString, qint64> held;
        QSqlQuery rows = m_db.exec(
            QStringLiteral("SELECT account, CAST(SUM(delta_pesewas) AS BIGINT) AS held FROM "
                           "ledger_day_totals WHERE company_id = ? AND day < ? GROUP BY account"),
            {m_companyId, m_endMs / kDayMs});
        const SqlRow row(rows);
        while (rows.next())
            held.insert(row.value("account").toString(), row.value("held").toLongLong());
        m_endBalances = held;
    }
    return *m_endBalances;
}

QStringList DaySummary::blockers()
{
    QStringList found;
    // endBalances returns the same cached map on every call, so both iterators belong to one
    // container.
    for (auto it = endBalances().cbegin(); it != endBalances().cend(); ++it) {
        // The staff account is skipped here because it is checked per holder below: one holder at
        // −50 and another at +100 total +50, yet the first still blocks.
        if (it.key() != QStringLiteral("staff") && it.value() < 0)
            found << QStringLiteral("%1 is below zero at the end of the day (%2). Record the "
                                    "money that came in, or correct the entry that took it out.")
                         .arg(locationSubject(it.key()), formatMoney(it.value()));
    }
    // Holders are joined to users and sorted by name, so the sentences come out in name order;
    // only holders whose sum through the day is below zero are returned.
    QSqlQuery holders = m_db.exec(
        QStringLiteral("SELECT u.full_name, CAST(SUM(t.delta_pesewas) AS BIGINT) AS held FROM "
                       "ledger_day_totals t JOIN users u ON u.id = t.holder_id WHERE t.company_id "
                       "= ? AND t.day < ? AND t.account = 'staff' GROUP BY t.holder_id, "
                       "u.full_name HAVING SUM(t.delta_pesewas) < 0 ORDER BY u.full_name"),
        {m_companyId, m_endMs / kDayMs});
    const SqlRow holder(holders);
    while (holders.next())
        found << QStringLiteral("%1 holds less than nothing at the end of the day (%2). Record the "
                                "money given to them, or correct what they paid out.")
                     .arg(holder.value("full_name").toString(),
                          formatMoney(holder.value("held").toLongLong()));
    return found;
}

DayFigures DaySummary::figures()
{
    // These use the same scoped queries as the JSON answers. closeDay builds the summary with no
    // recorder, so the stored figures are the company's.
    const QJsonObject paid = money(kToCustomer);
    const QJsonObject settled = money(kFromCustomer);
    const auto total = [](const QJsonObject &byMethod) {
        qint64 sum = 0;
        for (const QJsonValue &amount : byMethod)
            sum = checkedAdd(sum, amount.toInteger());
        return sum;
    };
    DayFigures figures;
    figures.goldInMg = goldIn().value(QStringLiteral("weightMg")).toInteger();
    figures.goldOutMg = sum(QStringLiteral("SELECT CAST(COALESCE(SUM(weight_mg), 0) AS BIGINT) "
                                           "FROM deliveries WHERE company_id = ? AND "
                                           "delivery_date = ? AND voided_at IS NULL"),
                            {m_companyId, m_date});
    // Money out is every method's payment total plus expenses: cash 1000, mobile 200, bank 0 and
    // expenses 300 give 1500.
    figures.moneyOutPesewas
        = checkedAdd(total(paid), expenses().value(QStringLiteral("amountPesewas")).toInteger());
    // Money in adds the live aggregator_funding ledger entries in the day's time window to what
    // customers settled back.
    figures.moneyInPesewas = checkedAdd(
        total(settled),
        sum(QStringLiteral("SELECT CAST(COALESCE(SUM(delta_pesewas), 0) AS BIGINT) FROM "
                           "ledger_entries WHERE company_id = ? AND kind = "
                           "'aggregator_funding' AND at >= ? AND at < ?")
                + kLiveEntry,
            {m_companyId, m_startMs, m_endMs}));
    return figures;
}

QJsonObject DaySummary::companyJson()
{
    // Deliveries, gold added outside purchases (purchase_id NULL) and the ledger sums are
    // company-wide here. The scoped parts are company-wide too, as the company view has no
    // recorder.
    QSqlQuery out = m_db.exec(
        QStringLiteral("SELECT COUNT(*) AS counted, CAST(COALESCE(SUM(weight_mg), 0) AS BIGINT) "
                       "AS weight_mg, CAST(COALESCE(SUM(total_pesewas), 0) AS BIGINT) AS "
                       "total_pesewas, CAST(COALESCE(SUM(cost_pesewas), 0) AS BIGINT) AS "
                       "cost_pesewas FROM deliveries WHERE "
                       "company_id = ? AND delivery_date = ? AND voided_at IS NULL"),
        {m_companyId, m_date});
    out.next();
    const SqlRow delivered(out);
    const qint64 outValue = delivered.value("total_pesewas").toLongLong();
    const qint64 outCost = delivered.value("cost_pesewas").toLongLong();
    // The condition goes before kLiveEntry, so undone movements and reversal entries never count.
    const auto ledgerSum = [this](const QString &condition) {
        return sum(QStringLiteral("SELECT CAST(COALESCE(SUM(delta_pesewas), 0) AS BIGINT) FROM "
                                  "ledger_entries WHERE company_id = ? AND at >= ? AND at < ? AND ")
                       + condition + kLiveEntry,
                   {m_companyId, m_startMs, m_endMs});
    };
    QSqlQuery added = m_db.exec(
        QStringLiteral(
            "SELECT COUNT(*) AS counted, CAST(COALESCE(SUM(received_mg), 0) AS BIGINT) AS "
            "received_mg FROM stock_batches WHERE company_id = ? AND received_on = ? AND "
            "purchase_id IS "
            "NULL AND voided_at IS NULL"),
        {m_companyId, m_date});
    added.next();
    const SqlRow found(added);
    // The five accounts start at 0 so each key is present. Any account in endBalances overwrites
    // or adds its key, and total sums every account, staff included.
    QJsonObject balances{{QStringLiteral("vault"), 0},
                         {QStringLiteral("till"), 0},
                         {QStringLiteral("staff"), 0},
                         {QStringLiteral("bank"), 0},
                         {QStringLiteral("mobile_money"), 0}};
    qint64 total = 0;
    for (auto it = endBalances().cbegin(); it != endBalances().cend(); ++it) {
        balances.insert(it.key(), it.value());
        total = checkedAdd(total, it.value());
    }
    balances.insert(QStringLiteral("total"), total);
    const QJsonValue closed = close();
    // Blockers are worked out only while the day is open; a closed day answers an empty list.
    // fromStaffPesewas negates the staff_return sum, so returns that lower the staff account by
    // 200 show as 200.
    return QJsonObject{
        {QStringLiteral("date"), m_date},
        {QStringLiteral("close"), closed},
        {QStringLiteral("blockers"),
         closed.isNull() ? QJsonArray::fromStringList(blockers()) : QJsonArray()},
        {QStringLiteral("goldIn"), goldIn()},
        {QStringLiteral("goldOut"),
         QJsonObject{{QStringLiteral("count"), delivered.value("counted").toLongLong()},
                     {QStringLiteral("weightMg"), delivered.value("weight_mg").toLongLong()},
                     {QStringLiteral("valuePesewas"), outValue},
                     {QStringLiteral("costPesewas"), outCost}}},
        {QStringLiteral("marginPesewas"), checkedSubtract(outValue, outCost)},
        {QStringLiteral("paidToCustomers"), money(kToCustomer)},
        {QStringLiteral("settledByCustomers"), money(kFromCustomer)},
        {QStringLiteral("fromAggregatorsPesewas"),
         ledgerSum(QStringLiteral("kind = 'aggregator_funding'"))},
        {QStringLiteral("expenses"), expenses()},
        {QStringLiteral("toStaffPesewas"),
         ledgerSum(QStringLiteral("kind = 'staff_assignment' AND account = 'staff'"))},
        {QStringLiteral("fromStaffPesewas"),
         checkedSubtract(0,
                         ledgerSum(QStringLiteral("kind = 'staff_return' AND account = 'staff'")))},
        {QStringLiteral("unpaidGoldPesewas"), unpaidGold()},
        {QStringLiteral("staffHoldingPesewas"), balances.value(QStringLiteral("staff"))},
        {QStringLiteral("goldAdded"),
         QJsonObject{{QStringLiteral("count"), found.value("counted").toLongLong()},
                     {QStringLiteral("weightMg"), found.value("received_mg").toLongLong()}}},
        {QStringLiteral("voidedCount"), voidedCount()},
        {QStringLiteral("balances"), balances},
    };
}

QJsonObject DaySummary::ownJson(const Caller &caller)
{
    QJsonValue holding;
    // holding stays JSON null unless the caller's role code parses and holdsMoney is true for it.
    if (const std::optional<Role> role = roleFromCode(caller.role); role && holdsMoney(*role)) {
        // Sums the caller's own staff-account entries, keyed by the caller's user id whatever
        // m_recordedBy holds.
        const auto held = [this, &caller](const QString &condition, QVariantList values) {
            return sum(QStringLiteral("SELECT CAST(COALESCE(SUM(delta_pesewas), 0) AS BIGINT) "
                                      "FROM ledger_entries WHERE company_id = ? AND account = "
                                      "'staff' AND holder_id = ? AND ")
                           + condition,
                       QVariantList{m_companyId, caller.userId} + values);
        };
        // Opening and closing take every entry before each bound, without kLiveEntry, while
        // received and returned count only live entries inside the day.
        const qint64 opening = held(QStringLiteral("at < ?"), {m_startMs});
        const qint64 closing = held(QStringLiteral("at < ?"), {m_endMs});
        const QString today = QStringLiteral("at >= ? AND at < ?") + kLiveEntry;
        const qint64 received
            = held(QStringLiteral("kind = 'staff_assignment' AND ") + today, {m_startMs, m_endMs});
        const qint64 returned = checkedSubtract(
            0, held(QStringLiteral("kind = 'staff_return' AND ") + today, {m_startMs, m_endMs}));
        // otherPesewas is the day's change once receipts and returns are taken out. Opening 1000,
        // received 500, returned 200 and closing 900 give 900 − 1000 − 500 + 200 = −400.
        holding = QJsonObject{
            {QStringLiteral("openingPesewas"), opening},
            {QStringLiteral("receivedPesewas"), received},
            {QStringLiteral("returnedPesewas"), returned},
            {QStringLiteral("otherPesewas"),
             checkedAdd(checkedSubtract(checkedSubtract(closing, opening), received), returned)},
            {QStringLiteral("closingPesewas"), closing}};
    }
    // close() reports the company's closure of the day; the other parts are narrowed to the caller
    // through the m_recordedBy the route passed in.
    return QJsonObject{{QStringLiteral("date"), m_date},
                       {QStringLiteral("close"), close()},
                       {QStringLiteral("goldIn"), goldIn()},
                       {QStringLiteral("paidToCustomers"), money(kToCustomer)},
                       {QStringLiteral("settledByCustomers"), money(kFromCustomer)},
                       {QStringLiteral("expenses"), expenses()},
                       {QStringLiteral("unpaidGoldPesewas"), unpaidGold()},
                       {QStringLiteral("voidedCount"), voidedCount()},
                       {QStringLiteral("holding"), holding}};
}

} // namespace tamrik::server
