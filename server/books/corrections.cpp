/*
 * Undoes or re-records one group of vault money-movement entries. Both operations first read the
 * group with the company locked and refuse a group that is missing, belongs to another record or
 * is already reversed. Then they check that today is open, flag every entry of the group reversed,
 * and record the negated lines through Ledger as a "reversal" group. amend then records the
 * original kind and reason again, with every nonzero line set to the new amount in its old
 * direction. Each result carries the new group id and a line for the activity log.
 */
#include "server/books/corrections.h"

#include "core/formats.h"
#include "core/roles.h"
#include "server/auth/caller.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/ledger.h"
#include "server/clock.h"
#include "server/http/httperror.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

// The entries of one group as read back; kind and reason come from the last row read, which
// Ledger::record writes the same on every line of a group.
struct Movement
{
    QString kind;
    QString reason;
    QList<LedgerLine> lines;

    // The size of the movement: what left or entered the company, or moved between locations.
    qint64 size() const
    {
        // The largest absolute line, not a sum: a transfer of 500 from vault to bank has lines
        // -500 and +500, so its size is 500.
        qint64 largest = 0;
        for (const LedgerLine &line : lines)
            largest = std::max(largest, qAbs(line.deltaPesewas));
        return largest;
    }
};

std::optional<qint64> optionalId(const QVariant &value)
{
    // A NULL column becomes an empty optional, so a line without a holder stays without one when
    // re-recorded and passes checkLedgerAccount again.
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

// Reads the group (under the company's lock, which the write holds) and checks it may be undone.
Movement correctableMovement(Database &db, qint64 companyId, const QString &groupId)
{
    QSqlQuery rows = db.exec(
        QStringLiteral("SELECT kind, reason, account, delta_pesewas, holder_id, party_id, "
                       "aggregator_id, aggregator_name, reversed FROM ledger_entries "
                       "WHERE company_id = ? AND group_id = ? ORDER BY id"),
        {companyId, groupId});
    Movement movement;
    bool reversed = false;
    const SqlRow row(rows);
    while (rows.next()) {
        movement.kind = row.value("kind").toString();
        movement.reason = row.value("reason").toString();
        LedgerLine line;
        line.account = row.value("account").toString();
        line.deltaPesewas = row.value("delta_pesewas").toLongLong();
        line.holderId = optionalId(row.value("holder_id"));
        line.partyId = optionalId(row.value("party_id"));
        line.aggregatorId = optionalId(row.value("aggregator_id"));
        line.aggregatorName = row.value("aggregator_name").toString();
        // One flagged entry is enough to treat the whole group as already undone.
        reversed = reversed || row.value("reversed").toInt() != 0;
        movement.lines.append(line);
    }
    if (movement.lines.isEmpty())
        throw HttpError::notFound(QStringLiteral("That money movement was not found."));
    // A group whose kind movementKind does not accept belongs to another kind of record and is
    // refused here.
    if (!movementKind(movement.kind))
        throw HttpError::conflict(
            QStringLiteral("Only money movements of the cash vault can be corrected or undone; "
                           "this entry belongs to another record."));
    if (reversed)
        throw HttpError::conflict(
            QStringLiteral("This movement has already been undone or corrected."));
    return movement;
}

QList<LedgerLine> opposite(const QList<LedgerLine> &lines)
{
    QList<LedgerLine> cancelling = lines;
    for (LedgerLine &line : cancelling)
        line.deltaPesewas = -line.deltaPesewas;
    return cancelling;
}

} // namespace

Corrections::Corrections(Database &db, const Clock &clock)
    : m_db(db)
    , m_clock(clock)
{}

Corrected Corrections::reverse(const Caller &caller, const QString &groupId, const QString &reason)
{
    const Movement movement = correctableMovement(m_db, caller.companyId, groupId);
    // The day checked is today, the date the cancelling entries will carry, not the date of the
    // original movement.
    ensureDayOpen(m_db, caller.companyId, businessDate(m_clock.nowMs()));
    // The flag keeps the original from being undone a second time; its entries themselves stay in
    // the ledger.
    m_db.exec(QStringLiteral("UPDATE ledger_entries SET reversed = 1 WHERE company_id = ? AND "
                             "group_id = ?"),
              {caller.companyId, groupId});
    const QString reversal
        = Ledger(m_db, m_clock)
              .record(caller, QStringLiteral("reversal"), reason, opposite(movement.lines));
    // The response carries the reversal's id, while the activity names the original group.
    return Corrected{
        reversal,
        {QStringLiteral("movement_undone"),
         QStringLiteral("ledger"),
         groupId,
         QStringLiteral("Undid %1 of %2: %3")
             .arg(humanize(movement.kind).toLower(), formatMoney(movement.size()), reason)}};
}

Corrected Corrections::amend(const Caller &caller,
                             const QString &groupId,
                             qint64 amountPesewas,
                             const QString &reason)
{
    const Movement movement = correctableMovement(m_db, caller.companyId, groupId);
    ensureDayOpen(m_db, caller.companyId, businessDate(m_clock.nowMs()));
    m_db.exec(QStringLiteral("UPDATE ledger_entries SET reversed = 1 WHERE company_id = ? AND "
                             "group_id = ?"),
              {caller.companyId, groupId});
    Ledger ledger(m_db, m_clock);
    ledger.record(caller, QStringLiteral("reversal"), reason, opposite(movement.lines));
    QList<LedgerLine> corrected = movement.lines;
    for (LedgerLine &line : corrected) {
        // Zero lines stay zero and every other line takes the new amount with its old sign:
        // -500/+500 corrected to 300 becomes -300/+300.
        if (line.deltaPesewas != 0)
            line.deltaPesewas = line.deltaPesewas > 0 ? amountPesewas : -amountPesewas;
    }
    // The replacement keeps the original kind and reason; the correction's reason goes only on the
    // reversal group and in the activity text.
    const QString replacement = ledger.record(caller, movement.kind, movement.reason, corrected);
    return Corrected{replacement,
                     {QStringLiteral("movement_corrected"),
                      QStringLiteral("ledger"),
                      groupId,
                      QStringLiteral("Corrected %1 from %2 to %3: %4")
                          .arg(humanize(movement.kind).toLower(),
                               formatMoney(movement.size()),
                               formatMoney(amountPesewas),
                               reason)}};
}

} // namespace tamrik::server
