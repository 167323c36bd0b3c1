/*
 * Builds the company register: one sorted, paged list drawn from six kinds of records, a count of
 * matching rows and six gold and money sums. Each Branch holds the SQL fragments for one kind, its
 * column expressions following kColumnNames so all branches can be joined with UNION ALL. For each
 * selected branch readRegister runs a count and a sum query built by filtered, through forTotals
 * when day totals can stand in, then adds the branch's row subquery to one union sorted and paged
 * at the end. Placeholders are positional, so filtered appends each value in the same order as its
 * SQL.
 */
#include "server/register/companyregister.h"

#include "server/books/checkedsum.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QJsonArray>
#include <QSqlQuery>

#include <iterator>

namespace tamrik::server {

namespace {

// One kind of record as register rows: the columns every branch gives, in this order, and the
// sums it adds to the totals.
struct Branch
{
    // Matched against query.kind, selected as each row's kind and used as the prefix of each
    // item's key.
    QString kind;
    QString columns;    // the expressions of kColumnNames, joined by ", "
    // Must begin its WHERE with r.company_id = ?, since filtered binds companyId first and cuts
    // joins by finding " JOIN " and " WHERE ".
    QString from;       // FROM … WHERE company_id = ? …
    // When empty, date filters compare r.at in milliseconds, so such a branch needs an r.at
    // column.
    QString dateColumn; // a business-date column, or empty when dated by the moment "at"
    QString creatorColumn;
    // Columns separated by '|', each matched with its own placeholder.
    QString searchColumns;
    // Empty for a kind without karat, so any karat filter leaves that branch with no rows.
    QString karatColumn;
    // Appended after "AND NOT", so an expression with OR must be parenthesised, as the ledger
    // branches' are.
    QString undoneCondition; // true for voided records and undo rows
    QString totals; // gold_in_mg, gold_in_value, gold_out_mg, gold_out_value, money_out, money_in
    // Day totals the database keeps, with the filter columns and sums of the records, for
    // counting and summing when no search reads names; the undone test and the count there.
    QString dayTotalsFrom = {};
    QString dayTotalsUndone = {};
    QString count = QStringLiteral("COUNT(*)");
};

// The output columns every branch gives, in order: UNION ALL pairs columns by position, and
// readRegister reads results back by these names.
const QStringList kColumnNames{QStringLiteral("row_id"),
                               QStringLiteral("created_at"),
                               QStringLiteral("reference"),
                               QStringLiteral("counterparty"),
                               QStringLiteral("counterparty_kind"),
                               QStringLiteral("party_id"),
                               QStringLiteral("aggregator_id"),
                               QStringLiteral("purchase_id"),
                               QStringLiteral("gold_direction"),
                               QStringLiteral("weight_mg"),
                               QStringLiteral("karat"),
                               QStringLiteral("money_direction"),
                               QStringLiteral("amount"),
                               QStringLiteral("method"),
                               QStringLiteral("created_by_name"),
                               QStringLiteral("voided"),
                               QStringLiteral("reversal")};
// The names of Branch::totals, in its order.
constexpr const char *kSumNames[]
    = {"gold_in_mg", "gold_in_value", "gold_out_mg", "gold_out_value", "money_out", "money_in"};
// Typed NULLs for columns a kind lacks, so each column of the union has one type across branches.
const QString kNullText = QStringLiteral("CAST(NULL AS TEXT)");
const QString kNullNumber = QStringLiteral("CAST(NULL AS BIGINT)");

// Rebuilt on each call. Only gold_purchase has a karat column and day totals. The two
// ledger_entries branches are dated by r.at and keyed by group_id; an undone entry shows as voided
// and its undo row as a reversal.
QList<Branch> branches()
{
    const QString zero = QStringLiteral("0");
    // A purchase's money goes out only when something was paid: money_direction and method are
    // NULL when paid_pesewas is 0, while amount is still value_pesewas, and money_out sums
    // paid_pesewas.
    return {
        {QStringLiteral("gold_purchase"),
         QStringLiteral("CAST(r.id AS TEXT), r.created_at, r.reference, p.name, 'customer', "
                        "r.party_id, %1, r.id, 'in', r.weight_mg, CAST(r.stock_karat AS BIGINT), "
                        "CASE WHEN r.paid_pesewas > 0 THEN 'out' END, r.value_pesewas, "
                        "CASE WHEN r.paid_pesewas > 0 THEN r.method END, u.full_name, "
                        "CASE WHEN r.voided_at IS NULL THEN 0 ELSE 1 END, 0")
             .arg(kNullNumber),
         QStringLiteral("FROM purchases r JOIN parties p ON p.id = r.party_id JOIN users u ON "
                        "u.id = r.created_by WHERE r.company_id = ?"),
         QStringLiteral("r.purchase_date"),
         QStringLiteral("r.created_by"),
         QStringLiteral("r.reference|p.name"),
         QStringLiteral("r.stock_karat"),
         QStringLiteral("r.voided_at IS NOT NULL"),
         QStringLiteral("SUM(r.weight_mg), SUM(r.value_pesewas), 0, 0, SUM(r.paid_pesewas), 0"),
         QStringLiteral("FROM purchase_day_totals r WHERE r.company_id = ?"),
         QStringLiteral("r.voided = 1")},
        {QStringLiteral("customer_payment"),
         QStringLiteral("CAST(r.id AS TEXT), r.created_at, r.reference, p.name, 'customer', "
                        "r.party_id, %1, %1, %2, %1, %1, CASE WHEN r.direction = 'to_customer' "
                        "THEN 'out' ELSE 'in' END, r.amount_pesewas, r.method, "
                        "r.created_by_name, CASE WHEN r.voided_at IS NULL THEN 0 ELSE 1 END, 0")
             .arg(kNullNumber, kNullText),
         QStringLiteral("FROM customer_payments r JOIN parties p ON p.id = r.party_id WHERE "
                        "r.company_id = ?"),
         QStringLiteral("r.payment_date"),
         QStringLiteral("r.created_by"),
         QStringLiteral("r.reference|p.name"),
         {},
         QStringLiteral("r.voided_at IS NOT NULL"),
         QStringLiteral("0, 0, 0, 0, SUM(CASE WHEN r.direction = 'to_customer' THEN "
                        "r.amount_pesewas ELSE 0 END), SUM(CASE WHEN r.direction = "
                        "'to_customer' THEN 0 ELSE r.amount_pesewas END)")},
        // Money handed to a holder or taken back, and the undo of either: the holder's line.
        {QStringLiteral("staff_money"),
         QStringLiteral("r.group_id, r.at, r.group_id, h.full_name, %2, %1, %1, %1, %2, %1, %1, "
                        "CASE WHEN r.delta_pesewas > 0 THEN 'out' ELSE 'in' END, "
                        "ABS(r.delta_pesewas), %2, r.user_name, CASE WHEN r.kind <> 'reversal' "
                        "THEN r.reversed ELSE 0 END, CASE WHEN r.kind = 'reversal' THEN 1 ELSE 0 "
                        "END")
             .arg(kNullNumber, kNullText),
         QStringLiteral("FROM ledger_entries r JOIN users h ON h.id = r.holder_id WHERE "
                        "r.company_id = ? AND r.account = 'staff' AND r.party_id IS NULL AND "
                        "r.kind IN ('staff_assignment', 'staff_return', 'reversal')"),
         {},
         QStringLiteral("r.user_id"),
         QStringLiteral("r.group_id|h.full_name"),
         {},
         QStringLiteral("(r.reversed = 1 OR r.kind = 'reversal')"),
         QStringLiteral("0, 0, 0, 0, SUM(CASE WHEN r.delta_pesewas > 0 THEN r.delta_pesewas "
                        "ELSE 0 END), SUM(CASE WHEN r.delta_pesewas < 0 THEN -r.delta_pesewas "
                        "ELSE 0 END)")},
        {QStringLiteral("gold_delivery"),
         QStringLiteral("CAST(r.id AS TEXT), r.created_at, r.reference, a.name, 'aggregator', %1, "
                        "r.aggregator_id, %1, 'out', r.weight_mg, %1, %2, r.total_pesewas, %2, "
                        "u.full_name, CASE WHEN r.voided_at IS NULL THEN 0 ELSE 1 END, 0")
             .arg(kNullNumber, kNullText),
         QStringLiteral("FROM deliveries r JOIN aggregators a ON a.id = r.aggregator_id JOIN "
                        "users u ON u.id = r.created_by WHERE r.company_id = ?"),
         QStringLiteral("r.delivery_date"),
         QStringLiteral("r.created_by"),
         QStringLiteral("r.reference|a.name"),
         {},
         QStringLiteral("r.voided_at IS NOT NULL"),
         QStringLiteral("0, 0, SUM(r.weight_mg), SUM(r.total_pesewas), 0, 0")},
        {QStringLiteral("aggregator_payment"),
         QStringLiteral("r.group_id, r.at, r.group_id, r.aggregator_name, 'aggregator', %1, "
                        "r.aggregator_id, %1, %2, %1, %1, CASE WHEN r.delta_pesewas > 0 THEN "
                        "'in' ELSE 'out' END, ABS(r.delta_pesewas), %2, r.user_name, CASE WHEN "
                        "r.kind <> 'reversal' THEN r.reversed ELSE 0 END, CASE WHEN r.kind = "
                        "'reversal' THEN 1 ELSE 0 END")
             .arg(kNullNumber, kNullText),
         QStringLiteral("FROM ledger_entries r WHERE r.company_id = ? AND r.aggregator_id IS NOT "
                        "NULL"),
         {},
         QStringLiteral("r.user_id"),
         QStringLiteral("r.group_id|r.aggregator_name"),
         {},
         QStringLiteral("(r.reversed = 1 OR r.kind = 'reversal')"),
         QStringLiteral("0, 0, 0, 0, SUM(CASE WHEN r.delta_pesewas < 0 THEN -r.delta_pesewas "
                        "ELSE 0 END), SUM(CASE WHEN r.delta_pesewas > 0 THEN r.delta_pesewas "
                        "ELSE 0 END)")},
        {QStringLiteral("expense"),
         QStringLiteral("CAST(r.id AS TEXT), r.created_at, r.reference, CASE WHEN r.payee = '' "
                        "THEN r.description ELSE r.payee END, %2, %1, %1, %1, %2, %1, %1, 'out', "
                        "r.amount_pesewas, r.method, u.full_name, CASE WHEN r.voided_at IS NULL "
                        "THEN 0 ELSE 1 END, 0")
             .arg(kNullNumber, kNullText),
         QStringLiteral("FROM expenses r JOIN users u ON u.id = r.created_by WHERE r.company_id "
                        "= ?"),
         QStringLiteral("r.expense_date"),
         QStringLiteral("r.created_by"),
         QStringLiteral("r.reference|r.payee|r.description"),
         {},
         QStringLiteral("r.voided_at IS NOT NULL"),
         QStringLiteral("0, 0, 0, 0, SUM(r.amount_pesewas), 0")},
    };
}

// The branch as counted and summed: from the day totals when there are some and no search.
Branch forTotals(const Branch &branch, const RegisterQuery &query)
{
    // With no search and a branch that has dayTotalsFrom, as gold_purchase does, counting and
    // summing read purchase_day_totals; otherwise the branch is used as it is.
    if (!query.search.isEmpty() || branch.dayTotalsFrom.isEmpty())
        return branch;
    Branch totals = branch;
    totals.from = branch.dayTotalsFrom;
    totals.undoneCondition = branch.dayTotalsUndone;
    // One day-totals row stands for many purchases, so the count sums purchase_count; COALESCE
    // gives 0 when no day matches.
    totals.count = QStringLiteral("COALESCE(SUM(r.purchase_count), 0)");
    return totals;
}

// The branch's FROM … WHERE with every filter of the query, and its values. Counting and
// summing without a search need no names: the joins (all on keys that must exist) are left out.
std::pair<QString, QVariantList>
filtered(const Branch &branch, qint64 companyId, const RegisterQuery &query, bool forRows)
{
    QString sql = branch.from;
    // Without a search, counting cuts the joins: "FROM purchases r JOIN parties p ON … WHERE
    // r.company_id = ?" becomes "FROM purchases r WHERE r.company_id = ?". Every other filter and
    // sum names only r columns, so each still applies.
    const qsizetype join = sql.indexOf(QStringLiteral(" JOIN "));
    if (!forRows && query.search.isEmpty() && join >= 0)
        sql = sql.left(join) + sql.mid(sql.indexOf(QStringLiteral(" WHERE ")));
    QVariantList values{companyId};
    if (query.karat) {
        // A kind without karat has no row of any karat, so "1 = 0" empties it for rows, count and
        // sums alike.
        if (branch.karatColumn.isEmpty())
            sql += QStringLiteral(" AND 1 = 0");
        else {
            sql += QStringLiteral(" AND %1 = ?").arg(branch.karatColumn);
            values << *query.karat;
        }
    }
    if (query.createdBy) {
        sql += QStringLiteral(" AND %1 = ?").arg(branch.creatorColumn);
        values << *query.createdBy;
    }
    // Added only when undone rows are not wanted; readRegister's sum query excludes them on its
    // own either way.
    if (!query.includeUndone)
        sql += QStringLiteral(" AND NOT ") + branch.undoneCondition;
    if (!query.search.isEmpty()) {
        QStringList matches;
        // Each column gets its own placeholder and copy of the containsPattern value, with '!' as
        // LIKE escape; the matches are ORed, so a hit in any column keeps the row.
        for (const QString &column : branch.searchColumns.split(QLatin1Char('|'))) {
            matches << QStringLiteral("LOWER(%1) LIKE ? ESCAPE '!'").arg(column);
            values << containsPattern(query.search);
        }
        sql += QStringLiteral(" AND (") + matches.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (!query.from.isEmpty()) {
        // Kinds dated by moment get milliseconds: from counts from its day's start, to runs up to
        // the start of its day plus kDayMs, so both days are included whole.
        if (branch.dateColumn.isEmpty()) {
            sql += QStringLiteral(" AND r.at >= ?");
            values << *dayStartMs(query.from);
        } else {
            // Business dates are bound as given, >= from and <= to, so both ends are inclusive.
            sql += QStringLiteral(" AND %1 >= ?").arg(branch.dateColumn);
            values << query.from;
        }
    }
    if (!query.to.isEmpty()) {
        if (branch.dateColumn.isEmpty()) {
            sql += QStringLiteral(" AND r.at < ?");
            values << *dayStartMs(query.to) + kDayMs;
        } else {
            sql += QStringLiteral(" AND %1 <= ?").arg(branch.dateColumn);
            values << query.to;
        }
    }
    return {sql, values};
}

// Columns a kind lacks come back as JSON null rather than an empty string or 0.
QJsonValue textOrNull(const QVariant &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toString());
}

QJsonValue numberOrNull(const QVariant &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toLongLong());
}

} // namespace

// Count and sums cover every matching row of each selected branch, not only the page; the items
// come from one UNION ALL of the branches' row subqueries.
QJsonObject readRegister(Database &db, qint64 companyId, const RegisterQuery &query)
{
    // row_id breaks ties in the same direction so pages stay stable; byAmount with ascending gives
    // "amount ASC, row_id ASC".
    const QString order
        = QStringLiteral("%1 %2, row_id %2")
              .arg(query.byAmount ? QStringLiteral("amount") : QStringLiteral("created_at"),
                   query.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    qint64 total = 0;
    qint64 sums[6] = {0, 0, 0, 0, 0, 0};
    QStringList pages;
    QVariantList pageValues;
    for (const Branch &branch : branches()) {
        // A kind naming no branch selects none: no items, a total of 0 and zero sums.
        if (!query.kind.isEmpty() && query.kind != branch.kind)
            continue;
        const Branch counter = forTotals(branch, query);
        // countValues serve both the count and the sum query, which share one FROM … WHERE.
        const auto [counting, countValues] = filtered(counter, companyId, query, false);
        QSqlQuery counted = db.exec(
            QStringLiteral("SELECT CAST(%1 AS BIGINT) AS counted %2").arg(counter.count, counting),
            countValues);
        counted.next();
        total = checkedAdd(total, SqlRow(counted).value("counted").toLongLong());
        QStringList casts;
        // branch.totals is applied to counter's FROM, so for gold_purchase the day-totals table
        // must carry weight_mg, value_pesewas and paid_pesewas as well.
        const QStringList sumExpressions = branch.totals.split(QStringLiteral(", "));
        Q_ASSERT(sumExpressions.size() == qsizetype(std::size(kSumNames)));
        for (qsizetype i = 0; i < sumExpressions.size(); ++i)
            casts << QStringLiteral("CAST(COALESCE(%1, 0) AS BIGINT) AS %2")
                         .arg(sumExpressions.at(i), QLatin1StringView(kSumNames[i]));
        // Undone rows are left out of the sums whatever includeUndone says; when it is false the
        // same NOT condition just appears twice. COALESCE gives 0 when nothing matches.
        QSqlQuery summed
            = db.exec(QStringLiteral("SELECT %1 %2 AND NOT %3")
                          .arg(casts.join(QStringLiteral(", ")), counting, counter.undoneCondition),
                      countValues);
        summed.next();
        const SqlRow summedRow(summed);
        for (size_t i = 0; i < std::size(kSumNames); ++i)
            sums[i] = checkedAdd(sums[i],
                                 summedRow.value(QLatin1StringView(kSumNames[i])).toLongLong());
        // Rows use the branch itself rather than counter, so the joins that supply names are kept.
        const auto [from, values] = filtered(branch, companyId, query, true);
        // Each kind gives at most the rows up to the end of the page, in the page's order.
        const QStringList expressions = branch.columns.split(QStringLiteral(", "));
        Q_ASSERT(expressions.size() == kColumnNames.size());
        QStringList named{QStringLiteral("'%1' AS kind").arg(branch.kind)};
        for (qsizetype i = 0; i < expressions.size(); ++i)
            named << expressions.at(i) + QStringLiteral(" AS ") + kColumnNames.at(i);
        // Each subquery gives at most offset + limit rows in page order. With offset 50 and limit
        // 25 each kind gives its first 75; any row on the page is among its own kind's first 75,
        // so the outer LIMIT 25 OFFSET 50 finds it. k0, k1, … name each derived table.
        pages << QStringLiteral("SELECT * FROM (SELECT %1 %2 ORDER BY %3 LIMIT ?) AS k%4")
                     .arg(named.join(QStringLiteral(", ")), from, order)
                     .arg(pages.size());
        // The branch's filter values then its LIMIT, in placeholder order; the outer limit and
        // offset go last.
        pageValues << values << query.offset + query.limit;
    }
    QJsonArray items;
    if (!pages.isEmpty()) {
        QSqlQuery rows
            = db.exec(pages.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ")
                          + order + QStringLiteral(" LIMIT ? OFFSET ?"),
                      pageValues + QVariantList{query.limit, query.offset});
        const SqlRow row(rows);
        while (rows.next()) {
            const QString kind = row.value("kind").toString();
            items.append(QJsonObject{
                {QStringLiteral("key"), kind + QLatin1Char('-') + row.value("row_id").toString()},
                {QStringLiteral("kind"), kind},
                {QStringLiteral("createdAt"), isoMoment(row.value("created_at").toLongLong())},
                {QStringLiteral("reference"), row.value("reference").toString()},
                {QStringLiteral("counterparty"), row.value("counterparty").toString()},
                {QStringLiteral("counterpartyKind"), textOrNull(row.value("counterparty_kind"))},
                {QStringLiteral("partyId"), numberOrNull(row.value("party_id"))},
                {QStringLiteral("aggregatorId"), numberOrNull(row.value("aggregator_id"))},
                {QStringLiteral("purchaseId"), numberOrNull(row.value("purchase_id"))},
                {QStringLiteral("goldDirection"), textOrNull(row.value("gold_direction"))},
                {QStringLiteral("weightMg"), numberOrNull(row.value("weight_mg"))},
                {QStringLiteral("karat"), numberOrNull(row.value("karat"))},
                {QStringLiteral("moneyDirection"), textOrNull(row.value("money_direction"))},
                {QStringLiteral("amountPesewas"), row.value("amount").toLongLong()},
                {QStringLiteral("method"), textOrNull(row.value("method"))},
                {QStringLiteral("createdByName"), row.value("created_by_name").toString()},
                {QStringLiteral("voided"), row.value("voided").toInt() != 0},
                {QStringLiteral("reversal"), row.value("reversal").toInt() != 0}});
        }
    }
    return QJsonObject{{QStringLiteral("items"), items},
                       {QStringLiteral("total"), total},
                       {QStringLiteral("totals"),
                        QJsonObject{{QStringLiteral("goldInMg"), sums[0]},
                                    {QStringLiteral("goldInPesewas"), sums[1]},
                                    {QStringLiteral("goldOutMg"), sums[2]},
                                    {QStringLiteral("goldOutPesewas"), sums[3]},
                                    {QStringLiteral("moneyOutPesewas"), sums[4]},
                                    {QStringLiteral("moneyInPesewas"), sums[5]}}}};
}

} // namespace tamrik::server
