/*
 * Writes and sums the company money ledger. record checks every line's account, then inserts all
 * the lines inside one transaction under a new UUID group id and one timestamp. cancel reads a
 * group, negates its lines, flags it reversed and records the negation through record. balances
 * sums each account from ledger_day_totals, while holding sums one holder's staff entries straight
 * from ledger_entries.
 */
#include "server/books/ledger.h"

#include "core/roles.h"
#include "server/auth/caller.h"
#include "server/clock.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

namespace tamrik::server {

namespace {

QVariant optionalId(const std::optional<qint64> &id)
{
    // An absent id binds as a NULL still typed as a 64-bit integer rather than an untyped empty
    // QVariant.
    return id ? QVariant(*id) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

std::optional<QString> checkLedgerAccount(const QString &account, bool hasHolder)
{
    // An account outside the money-location labels is refused before the holder rule is looked at.
    if (!labelOf(moneyLocationLabels(), account))
        return QStringLiteral("Choose a money location");
    // The staff account and a holder go together both ways: a staff line without a holder and a
    // vault line with one are both refused.
    if ((account == QStringLiteral("staff")) != hasHolder)
        return QStringLiteral("A holder goes with the staff account only");
    return std::nullopt;
}

Ledger::Ledger(Database &db, const Clock &clock)
    : m_db(db)
    , m_clock(clock)
{}

QString Ledger::record(const Caller &caller,
                       const QString &kind,
                       const QString &reason,
                       const QList<LedgerLine> &lines)
{
    // Every line is checked before any insert, so a bad line throws with nothing written.
    for (const LedgerLine &line : lines) {
        if (const auto problem = checkLedgerAccount(line.account, line.holderId.has_value()))
            throw std::invalid_argument(problem->toStdString());
    }
    // One id and one timestamp cover every line, and that is what makes the lines a single group.
    const QString groupId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const qint64 now = m_clock.nowMs();
    // On its own, the transaction makes the group's inserts all-or-nothing.
    m_db.transaction([&] {
        for (const LedgerLine &line : lines) {
            // The COALESCE stores a null aggregatorName as empty text rather than NULL.
            m_db.exec(
                QStringLiteral("INSERT INTO ledger_entries (company_id, group_id, at, kind, "
                               "account, delta_pesewas, reason, user_id, user_name, "
                               "holder_id, party_id, aggregator_id, aggregator_name) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, ''))"),
                {caller.companyId,
                 groupId,
                 now,
                 kind,
                 line.account,
                 line.deltaPesewas,
                 reason,
                 caller.userId,
                 caller.fullName,
                 optionalId(line.holderId),
                 optionalId(line.partyId),
                 optionalId(line.aggregatorId),
                 line.aggregatorName});
        }
    });
    return groupId;
}

QString Ledger::cancel(const Caller &caller,
                       const QString &groupId,
                       const QString &kind,
                       const QString &reason)
{
    QSqlQuery entries = m_db.exec(
        QStringLiteral("SELECT account, delta_pesewas, holder_id, party_id FROM ledger_entries "
                       "WHERE company_id = ? AND group_id = ? ORDER BY id"),
        {caller.companyId, groupId});
    const SqlRow entry(entries);
    QList<LedgerLine> lines;
    // Only account, amount, holder and party are carried over; the aggregator fields are left
    // empty on the cancelling lines.
    while (entries.next()) {
        LedgerLine line;
        line.account = entry.value("account").toString();
        line.deltaPesewas = -entry.value("delta_pesewas").toLongLong();
        if (!entry.isNull("holder_id"))
            line.holderId = entry.value("holder_id").toLongLong();
        if (!entry.isNull("party_id"))
            line.partyId = entry.value("party_id").toLongLong();
        lines.append(line);
    }
    // An unknown group reads no lines, so record inserts nothing and still gives a fresh group id.
    m_db.exec(QStringLiteral(
                  "UPDATE ledger_entries SET reversed = 1 WHERE company_id = ? AND group_id = ?"),
              {caller.companyId, groupId});
    return record(caller, kind, reason, lines);
}

MoneyBalances Ledger::balances(qint64 companyId)
{
    MoneyBalances balances;
    // Accounts other than the five known names are skipped, and a location with no rows stays 0.
    QSqlQuery rows = m_db.exec(
        QStringLiteral("SELECT account, CAST(SUM(delta_pesewas) AS BIGINT) AS "
                       "held FROM ledger_day_totals WHERE company_id = ? GROUP BY account"),
        {companyId});
    const SqlRow row(rows);
    while (rows.next()) {
        const QString account = row.value("account").toString();
        const qint64 sum = row.value("held").toLongLong();
        if (account == QStringLiteral("vault"))
            balances.vault = sum;
        else if (account == QStringLiteral("till"))
            balances.till = sum;
        else if (account == QStringLiteral("bank"))
            balances.bank = sum;
        else if (account == QStringLiteral("mobile_money"))
            balances.mobileMoney = sum;
        else if (account == QStringLiteral("staff"))
            balances.staff = sum;
    }
    return balances;
}

qint64 Ledger::holding(qint64 companyId, qint64 holderId)
{
    // COALESCE gives 0 for a holder with no staff entries at all.
    return m_db
        .scalar(QStringLiteral("SELECT CAST(COALESCE(SUM(delta_pesewas), 0) AS BIGINT) FROM "
                               "ledger_entries WHERE company_id = ? AND account = 'staff' AND "
                               "holder_id = ?"),
                {companyId, holderId})
        .toLongLong();
}

} // namespace tamrik::server
