/*
 * Validates and records a treasury movement as one ledger group. The kind decides whether a staff
 * holding is one side, which requires a holder whose role holds money; aggregator funding also
 * requires an aggregator of the company. A take-back from staff is capped at what the holder
 * currently holds. The lines are built with the holder and aggregator attached, written through
 * Ledger::record with a reason, and a summary is returned for the activity log.
 */
#include "server/books/treasurymoves.h"

#include "core/formats.h"
#include "core/roles.h"
#include "server/aggregators/aggregatorrecords.h"
#include "server/auth/caller.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/ledger.h"
#include "server/clock.h"
#include "server/http/httperror.h"
#include "server/servercontext.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

struct Holder
{
    qint64 id = 0;
    QString fullName;
};

// Looks the user up within the caller's company only, so an id from another company reads as not
// found; a user whose role code is unknown or does not hold money is refused with a field error
// naming them.
Holder findHolder(Database &db, qint64 companyId, qint64 staffId)
{
    QSqlQuery row = db.exec(
        QStringLiteral("SELECT full_name, role FROM users WHERE company_id = ? AND id = ?"),
        {companyId, staffId});
    if (!row.next())
        throw HttpError::notFound(QStringLiteral("That staff member was not found."));
    const SqlRow staff(row);
    const QString name = staff.value("full_name").toString();
    const std::optional<Role> role = roleFromCode(staff.value("role").toString());
    if (!role || !holdsMoney(*role)) {
        throw HttpError::invalidField(
            QStringLiteral("staffId"),
            QStringLiteral("%1 moves company money directly and is not given money to hold.")
                .arg(name));
    }
    return Holder{staffId, name};
}

} // namespace

RecordedTransfer
recordTransfer(ServerContext &context, const Caller &caller, const TransferRequest &move)
{
    const std::optional<MovementKind> kind = movementKind(move.kind);
    if (!kind)
        throw HttpError::invalidField(QStringLiteral("kind"), QStringLiteral("Choose a kind"));
    // The day checked is the current moment's UTC calendar date.
    ensureDayOpen(context.db, caller.companyId, businessDate(context.clock.nowMs()));
    Ledger ledger(context.db, context.clock);
    std::optional<Holder> holder;
    QString aggregator;
    QString about; // who is on the other side, for the reason and the activity log
    if (kind->from == QStringLiteral("staff") || kind->to == QStringLiteral("staff")) {
        if (!move.staffId)
            throw HttpError::invalidField(QStringLiteral("staffId"),
                                          QStringLiteral("Choose a staff member"));
        holder = findHolder(context.db, caller.companyId, *move.staffId);
        about = holder->fullName;
    }
    if (move.kind == QStringLiteral("aggregator_funding")) {
        if (!move.aggregatorId)
            throw HttpError::invalidField(QStringLiteral("aggregatorId"),
                                          QStringLiteral("Choose who it came from"));
        const std::optional<QString> name
            = aggregatorName(context.db, caller.companyId, *move.aggregatorId);
        if (!name)
            throw HttpError::notFound(QStringLiteral("That aggregator was not found."));
        aggregator = *name;
        about = aggregator;
    }
    // holder is set here because the staff branch above ran for the same kind; taking back exactly
    // the holding is allowed, one pesewa more is refused.
    if (kind->from == QStringLiteral("staff")) {
        const qint64 held = ledger.holding(caller.companyId, holder->id);
        if (move.amountPesewas > held) {
            throw HttpError::invalidField(
                QStringLiteral("amountPesewas"),
                QStringLiteral("%1 holds %2; take back no more than that.")
                    .arg(holder->fullName, formatMoney(held)));
        }
    }

    QList<LedgerLine> lines;
    // Only staff lines carry the holder; when an aggregator is named, every line carries it. Were
    // a kind to move 5000 pesewas from vault to staff, the lines would be vault -5000 then staff
    // +5000 with the holder's id.
    const auto lineAt = [&](const QString &account, qint64 delta) {
        LedgerLine line;
        line.account = account;
        line.deltaPesewas = delta;
        if (account == QStringLiteral("staff"))
            line.holderId = holder->id;
        if (!aggregator.isEmpty()) {
            line.aggregatorId = move.aggregatorId;
            line.aggregatorName = aggregator;
        }
        lines.append(line);
    };
    // A kind with no from side or no to side yields a single line.
    if (kind->from)
        lineAt(*kind->from, -move.amountPesewas);
    if (kind->to)
        lineAt(*kind->to, move.amountPesewas);

    // The details a register row shows; the aggregator has a column of its own.
    const QString title = humanize(move.kind);
    QStringList reason;
    if (holder)
        reason << (kind->to == QStringLiteral("staff") ? QStringLiteral("Given to %1")
                                                       : QStringLiteral("Taken back from %1"))
                      .arg(holder->fullName);
    if (!move.note.isEmpty())
        reason << move.note;
    // The title stands in as the reason only when there is neither a holder nor a note.
    if (reason.isEmpty())
        reason << title;
    const QString groupId
        = ledger.record(caller, move.kind, reason.join(QStringLiteral(" · ")), lines);
    // The direction word follows the to side: " to " when money goes to staff, " from " otherwise,
    // including aggregator funding.
    QString summary = QStringLiteral("%1 of %2").arg(title, formatMoney(move.amountPesewas));
    if (!about.isEmpty())
        summary += (kind->to == QStringLiteral("staff") ? QStringLiteral(" to ")
                                                        : QStringLiteral(" from "))
                   + about;
    return RecordedTransfer{groupId, {move.kind, QStringLiteral("ledger"), groupId, summary}};
}

} // namespace tamrik::server
