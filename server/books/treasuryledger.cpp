/*
 * Reads the company's money ledger for the API: a filtered, paged list, the entries of one
 * movement group, and each staff member's held balance. page and group share one SELECT that joins
 * the holder's name, and both turn rows into JSON through entryOf, so a group reads exactly like
 * the list. page builds its WHERE clause and its bound values side by side, so every added
 * condition must push its values in the same order as its placeholders. Every query is scoped by
 * company_id.
 */
#include "server/books/treasuryledger.h"

#include "core/roles.h"
#include "server/access/routeaccess.h"
#include "server/auth/caller.h"
#include "server/clock.h"
#include "server/http/httperror.h"
#include "server/http/listquery.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>
#include <QStringList>

namespace tamrik::server {

namespace {

// Ends in an open WHERE on company_id so callers can append AND conditions; the LEFT JOIN keeps
// entries with no holder, whose holder_name becomes an empty string.
const QString kSelectLedger = QStringLiteral(
    "SELECT l.id, l.at, l.kind, l.account, l.aggregator_name, l.reason, l.user_name, "
    "l.delta_pesewas, l.group_id, l.reversed, l.holder_id, COALESCE(h.full_name, '') AS "
    "holder_name "
    "FROM ledger_entries l LEFT JOIN users h ON h.id = l.holder_id WHERE l.company_id = ?");

// An empty aggregator name and a null holder_id come out as JSON null rather than blank values;
// reversed is stored as an integer and reads as true when nonzero.
QJsonObject entryOf(const SqlRow &row)
{
    const QString aggregator = row.value("aggregator_name").toString();
    return QJsonObject{
        {QStringLiteral("id"), row.value("id").toLongLong()},
        {QStringLiteral("timestamp"), isoMoment(row.value("at").toLongLong())},
        {QStringLiteral("kind"), row.value("kind").toString()},
        {QStringLiteral("account"), row.value("account").toString()},
        {QStringLiteral("aggregatorName"),
         aggregator.isEmpty() ? QJsonValue() : QJsonValue(aggregator)},
        {QStringLiteral("reason"), row.value("reason").toString()},
        {QStringLiteral("userName"), row.value("user_name").toString()},
        {QStringLiteral("deltaPesewas"), row.value("delta_pesewas").toLongLong()},
        {QStringLiteral("groupId"), row.value("group_id").toString()},
        {QStringLiteral("reversed"), row.value("reversed").toLongLong() != 0},
        {QStringLiteral("holderId"),
         row.isNull("holder_id") ? QJsonValue() : QJsonValue(row.value("holder_id").toLongLong())},
        {QStringLiteral("holderName"),
         row.isNull("holder_id") ? QJsonValue() : QJsonValue(row.value("holder_name").toString())}};
}

} // namespace

TreasuryLedger::TreasuryLedger(Database &db)
    : m_db(db)
{}

QJsonObject TreasuryLedger::page(const Caller &caller, const QMap<QString, QString> &query)
{
    FieldErrors errors;
    const PageRequest paging = PageRequest::read(query, errors);
    QString conditions;
    // The company id binds the one placeholder in the base query; each filter below then appends
    // its own values after it.
    QVariantList values{caller.companyId};
    const QString account = query.value(QStringLiteral("account"));
    if (!account.isEmpty()) {
        if (!labelOf(moneyLocationLabels(), account))
            errors.add(QStringLiteral("account"), QStringLiteral("Choose an account"));
        // The condition is added even for an unknown account, because throwIfAny below stops the
        // request before any query runs.
        conditions += QStringLiteral(" AND l.account = ?");
        values << account;
    }
    const QString search = query.value(QStringLiteral("search")).trimmed();
    if (!search.isEmpty()) {
        conditions += QStringLiteral(
            " AND (LOWER(l.reason) LIKE ? ESCAPE '!' OR LOWER(l.user_name) LIKE ? ESCAPE '!' OR "
            "LOWER(l.aggregator_name) LIKE ? ESCAPE '!' OR LOWER(l.kind) LIKE ? ESCAPE '!')");
        const QString pattern = containsPattern(search);
        // A kind is found by the words it reads as: "bank deposit" finds bank_deposit.
        values << pattern << pattern << pattern << QString(pattern).replace(' ', '_');
    }
    for (const QString &name : {QStringLiteral("from"), QStringLiteral("to")}) {
        // left(10) keeps only the date part when a full ISO timestamp is sent.
        const QString date = query.value(name).left(10);
        if (date.isEmpty())
            continue;
        const std::optional<qint64> start = dayStartMs(date);
        if (!start) {
            errors.add(name, QStringLiteral("Enter the date as YYYY-MM-DD"));
            continue;
        }
        conditions += name == QStringLiteral("from") ? QStringLiteral(" AND l.at >= ?")
                                                     : QStringLiteral(" AND l.at < ?");
        // to is exclusive at the next midnight, so to=D includes all of day D: its start plus
        // kDayMs.
        values << (name == QStringLiteral("from") ? *start : *start + kDayMs);
    }
    // mine=true asks for the caller's own money whatever the role; without see_all it is all
    // there is to read.
    const QString mine = query.value(QStringLiteral("mine"));
    if (!mine.isEmpty() && mine != QStringLiteral("true") && mine != QStringLiteral("false"))
        errors.add(QStringLiteral("mine"), QStringLiteral("Say true or false"));
    // mine=false does not lift the restriction for a caller without see_all; the user id fills
    // both placeholders.
    if (mine == QStringLiteral("true") || !roleCodeCan(caller.role, Capability::SeeAll)) {
        conditions += QStringLiteral(" AND (l.user_id = ? OR l.holder_id = ?)");
        values << caller.userId << caller.userId;
    }
    errors.throwIfAny();

    // Counted before the paging values are appended, so the count binds exactly the filter values.
    const qint64 total = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_entries l "
                                                    "WHERE l.company_id = ?")
                                         + conditions,
                                     values)
                             .toLongLong();
    values << paging.pageSize << paging.offset();
    // l.id breaks ties between entries with the same at, so pages neither repeat nor skip rows.
    QSqlQuery rows
        = m_db.exec(kSelectLedger + conditions
                        + QStringLiteral(" ORDER BY l.at DESC, l.id DESC LIMIT ? OFFSET ?"),
                    values);
    const SqlRow row(rows);
    QJsonArray items;
    while (rows.next())
        items.append(entryOf(row));
    return paging.answer(items, total);
}

QJsonArray TreasuryLedger::group(qint64 companyId, const QString &groupId)
{
    // Ordered by id so the group's lines come back in a fixed order.
    QSqlQuery rows = m_db.exec(kSelectLedger + QStringLiteral(" AND l.group_id = ? ORDER BY l.id"),
                               {companyId, groupId});
    const SqlRow row(rows);
    QJsonArray items;
    while (rows.next())
        items.append(entryOf(row));
    return items;
}

QJsonArray TreasuryLedger::staffHoldings(qint64 companyId)
{
    QStringList holderRoles;
    // The first two values bind the subquery's company_id and the outer one; the role codes follow
    // in kRoles order, one placeholder each, to fill the IN list.
    QVariantList values{companyId, companyId};
    for (Role role : kRoles) {
        if (holdsMoney(role)) {
            holderRoles << QStringLiteral("?");
            values << roleCode(role);
        }
    }
    // A user appears when active, not archived and of a money-holding role, or when their staff
    // balance is nonzero, so money left with an archived or reassigned user stays visible; sorting
    // is by lowercased name, then id.
    QSqlQuery rows = m_db.exec(
        QStringLiteral(
            "SELECT u.id, u.full_name, COALESCE(s.held, 0) AS held FROM users u LEFT JOIN "
            "(SELECT holder_id, CAST(SUM(delta_pesewas) AS BIGINT) AS held FROM ledger_entries "
            "WHERE company_id = ? AND account = 'staff' GROUP BY holder_id) s "
            "ON s.holder_id = u.id "
            "WHERE u.company_id = ? AND ((u.active = 1 AND u.archived = 0 AND u.role IN (%1)) "
            "OR COALESCE(s.held, 0) <> 0) ORDER BY LOWER(u.full_name), u.id")
            .arg(holderRoles.join(QStringLiteral(", "))),
        values);
    const SqlRow row(rows);
    QJsonArray holdings;
    while (rows.next()) {
        holdings.append(
            QJsonObject{{QStringLiteral("staffId"), row.value("id").toLongLong()},
                        {QStringLiteral("fullName"), row.value("full_name").toString()},
                        {QStringLiteral("holdingPesewas"), row.value("held").toLongLong()}});
    }
    return holdings;
}

} // namespace tamrik::server
