/*
 * Database access for a company's customers: filtered and paged lists, totals of what customers
 * are owed and owe, single lookups, inserts and edits. Reads share one SELECT that joins each
 * party with its party_totals row. A party without such a row reads as zero in every total through
 * COALESCE. partyOf turns one row of that SELECT into a PartyRecord. Queries are scoped by company
 * id, except the name and e-mail lookups, which go by party id alone.
 */
#include "server/parties/partyrecords.h"

#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"
#include "trade/valuation.h"

#include <QSqlQuery>
#include <QStringList>

namespace tamrik::server {

namespace {

// The customers with their running accounts, which the database keeps as records come and go.
const QString kSelectParties = QStringLiteral(
    "SELECT p.id, p.code, p.name, p.phone, p.email, p.location, p.id_number, p.notes, "
    "p.created_at, COALESCE(t.value_pesewas, 0) AS value_pesewas, COALESCE(t.weight_mg, 0) AS "
    "weight_mg, COALESCE(t.lots, 0) AS lots, COALESCE(t.paid_pesewas, 0) AS paid_pesewas "
    "FROM parties p LEFT JOIN party_totals t ON t.party_id = p.id WHERE p.company_id = ?");

// Reads columns by the aliases of kSelectParties, so it fits only rows from that statement.
PartyRecord partyOf(const SqlRow &row)
{
    PartyRecord party;
    party.id = row.value("id").toLongLong();
    party.code = row.value("code").toString();
    party.name = row.value("name").toString();
    party.phone = row.value("phone").toString();
    party.email = row.value("email").toString();
    party.location = row.value("location").toString();
    party.idNumber = row.value("id_number").toString();
    party.notes = row.value("notes").toString();
    party.createdAt = row.value("created_at").toLongLong();
    party.goldValuePesewas = row.value("value_pesewas").toLongLong();
    party.goldWeightMg = row.value("weight_mg").toLongLong();
    party.purchaseCount = row.value("lots").toLongLong();
    party.paidPesewas = row.value("paid_pesewas").toLongLong();
    return party;
}

} // namespace

QJsonObject PartyRecord::toJson() const
{
    // The balance is derived, not stored: for example, a gold value of 500000 and 350000 paid give
    // 150000 owed to the customer. createdAt, in milliseconds, goes out as an ISO moment.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("phone"), phone},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("location"), location},
                       {QStringLiteral("idNumber"), idNumber},
                       {QStringLiteral("notes"), notes},
                       {QStringLiteral("balancePesewas"), balancePesewas()},
                       {QStringLiteral("goldValuePesewas"), goldValuePesewas},
                       {QStringLiteral("goldWeightMg"), goldWeightMg},
                       {QStringLiteral("paidPesewas"), paidPesewas},
                       {QStringLiteral("purchaseCount"), purchaseCount},
                       {QStringLiteral("createdAt"), isoMoment(createdAt)}};
}

// The same filtered statement runs twice: wrapped in COUNT(*) for the total across all pages, then
// with ORDER BY, LIMIT and OFFSET for the page. Placeholders are positional, so values are
// appended in the order the conditions' question marks appear, with limit and offset last.
PartyList
listParties(Database &db, qint64 companyId, const PartyFilter &filter, qint64 limit, qint64 offset)
{
    QStringList where;
    QVariantList values{companyId};
    const QString search = filter.search.trimmed();
    if (!search.isEmpty()) {
        const QString pattern = containsPattern(search);
        // A customer number matches however it is typed: with hyphens, in lower case, or with
        // the letters that read like digits.
        const QString number = formatReference(search).remove(QLatin1Char('-'));
        where << QStringLiteral("(LOWER(p.name) LIKE ? ESCAPE '!' OR LOWER(p.phone) LIKE ? "
                                "ESCAPE '!'")
                     + (number.isEmpty() ? QString()
                                         : QStringLiteral(" OR p.code LIKE ? ESCAPE '!'"))
                     + QLatin1Char(')');
        // One copy of the pattern for the name and one for the phone. The code condition is
        // present only when the normalised number is non-empty and takes a third, upper-cased
        // value, since p.code is compared without LOWER.
        values << pattern << pattern;
        if (!number.isEmpty())
            values << containsPattern(number).toUpper();
    }
    // Keeps accounts that are not settled in either direction; a party without a totals row counts
    // as settled and is left out.
    if (filter.withBalanceOnly)
        where << QStringLiteral("COALESCE(t.value_pesewas, 0) <> COALESCE(t.paid_pesewas, 0)");
    // A user has dealt with a customer if they created the party, recorded a purchase for it or
    // made a ledger entry against it; the one id is bound three times, once per placeholder.
    if (filter.dealtWithBy) {
        where << QStringLiteral(
            "(p.created_by = ? OR EXISTS (SELECT 1 FROM purchases x WHERE x.party_id = p.id AND "
            "x.created_by = ?) OR EXISTS (SELECT 1 FROM ledger_entries x WHERE x.party_id = p.id "
            "AND x.user_id = ?))");
        values << *filter.dealtWithBy << *filter.dealtWithBy << *filter.dealtWithBy;
    }
    // Each condition is joined onto the base "WHERE p.company_id = ?", so the group starts with
    // AND.
    const QString conditions = where.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" AND ") + where.join(QStringLiteral(" AND "));
    PartyList list;
    // The count ignores paging, so a page past the end still reports the full total.
    list.total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + kSelectParties + conditions
                               + QStringLiteral(") counted"),
                           values)
                     .toLongLong();
    // Limit and offset are added only after counting, because the counting statement has no
    // placeholders for them.
    values << limit << offset;
    QSqlQuery rows = db.exec(kSelectParties + conditions
                                 + QStringLiteral(" ORDER BY LOWER(p.name), p.id LIMIT ? OFFSET ?"),
                             values);
    const SqlRow row(rows);
    while (rows.next())
        list.items.append(partyOf(row));
    return list;
}

// Splits each account's balance (value minus paid) by sign. Positive balances are summed with
// their count as owed to the customer; negative ones are negated and summed as owed by them; zero
// counts on neither side. For example, balances 300, -120 and 0 give 300 across 1 and 120 across
// 1. The CASTs matter because PostgreSQL's SUM of a BIGINT is NUMERIC.
CustomerBalances customerBalances(Database &db, qint64 companyId)
{
    QSqlQuery rows = db.exec(
        QStringLiteral(
            "SELECT CAST(COALESCE(SUM(CASE WHEN balance > 0 THEN balance ELSE 0 END), 0) AS "
            "BIGINT) AS owed_to_them, COALESCE(SUM(CASE WHEN balance > 0 THEN 1 ELSE 0 END), 0) "
            "AS owed_to_them_count, CAST(COALESCE(SUM(CASE WHEN balance < 0 THEN -balance ELSE 0 "
            "END), 0) AS BIGINT) AS owed_by_them, COALESCE(SUM(CASE WHEN balance < 0 THEN 1 ELSE "
            "0 END), 0) AS owed_by_them_count FROM (SELECT value_pesewas - paid_pesewas AS "
            "balance FROM party_totals WHERE company_id = ?) accounts"),
        {companyId});
    // An aggregate without GROUP BY yields exactly one row even when there are no accounts, so the
    // result of next() is not checked.
    rows.next();
    const SqlRow row(rows);
    return CustomerBalances{row.value("owed_to_them").toLongLong(),
                            row.value("owed_to_them_count").toLongLong(),
                            row.value("owed_by_them").toLongLong(),
                            row.value("owed_by_them_count").toLongLong()};
}

std::optional<PartyRecord> findParty(Database &db, qint64 companyId, qint64 id)
{
    // Adding to the shared statement keeps the company filter, so an id belonging to another
    // company reads as not found.
    QSqlQuery row = db.exec(kSelectParties + QStringLiteral(" AND p.id = ?"), {companyId, id});
    if (!row.next())
        return std::nullopt;
    return partyOf(SqlRow(row));
}

// Goes by id alone, without the company filter that the list and find reads apply.
QString partyNameOf(Database &db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT name FROM parties WHERE id = ?"), {id}).toString();
}

QString partyEmailOf(Database &db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT email FROM parties WHERE id = ?"), {id}).toString();
}

QJsonArray partyOptions(Database &db, qint64 companyId)
{
    QSqlQuery rows = db.exec(QStringLiteral("SELECT id, name, phone FROM parties WHERE "
                                            "company_id = ? ORDER BY LOWER(name), id"),
                             {companyId});
    const SqlRow row(rows);
    QJsonArray options;
    while (rows.next()) {
        options.append(QJsonObject{{QStringLiteral("id"), row.value("id").toLongLong()},
                                   {QStringLiteral("name"), row.value("name").toString()},
                                   {QStringLiteral("phone"), row.value("phone").toString()}});
    }
    return options;
}

// Taken when any row comes back, judged by whether the scalar is valid.
bool partyCodeTaken(Database &db, qint64 companyId, const QString &code)
{
    return db
        .scalar(QStringLiteral("SELECT id FROM parties WHERE company_id = ? AND code = ?"),
                {companyId, code})
        .isValid();
}

// Optional fields sent as null are stored as '' through COALESCE; RETURNING id gives the new row's
// id from the same statement.
qint64 insertParty(Database &db,
                   qint64 companyId,
                   const QString &code,
                   const CustomerDraft &customer,
                   qint64 createdBy,
                   qint64 createdAt)
{
    return db
        .scalar(
            QStringLiteral("INSERT INTO parties (company_id, code, name, phone, email, location, "
                           "id_number, notes, created_by, created_at) "
                           "VALUES (?, ?, ?, ?, COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''), "
                           "COALESCE(?, ''), ?, ?) RETURNING id"),
            {companyId,
             code,
             customer.name,
             customer.phone,
             customer.email,
             customer.location,
             customer.idNumber,
             customer.notes,
             createdBy,
             createdAt})
        .toLongLong();
}

// Matching on both id and company means an id from another company changes no row; the number of
// rows changed is not reported.
void updatePartyDetails(Database &db, qint64 companyId, qint64 id, const CustomerDraft &customer)
{
    db.exec(QStringLiteral("UPDATE parties SET name = ?, phone = ?, email = COALESCE(?, ''), "
                           "location = COALESCE(?, ''), id_number = COALESCE(?, ''), "
                           "notes = COALESCE(?, '') WHERE id = ? AND company_id = ?"),
            {customer.name,
             customer.phone,
             customer.email,
             customer.location,
             customer.idNumber,
             customer.notes,
             id,
             companyId});
}

} // namespace tamrik::server
