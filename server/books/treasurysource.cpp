/*
 * Chooses the ledger account through which a caller's payment moves, and gives the UTC business
 * date of a moment.
 */
#include "server/books/treasurysource.h"

#include "core/roles.h"
#include "server/auth/caller.h"

#include <QDateTime>

namespace tamrik {

LedgerLine moneyLineFor(const Caller &caller, const QString &method, qint64 deltaPesewas)
{
    LedgerLine line;
    line.deltaPesewas = deltaPesewas;
    const std::optional<Role> role = roleFromCode(caller.role);
    // The role comes before the method: a money holder's line goes to their own holding, and an
    // unknown role code falls through to the method.
    if (role && holdsMoney(*role)) {
        line.account = QStringLiteral("staff");
        line.holderId = caller.userId;
    } else if (method == QStringLiteral("cash")) {
        line.account = QStringLiteral("vault");
    } else {
        line.account = method; // mobile_money and bank are locations of the same name
    }
    return line;
}

QString businessDate(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date().toString(Qt::ISODate);
}

} // namespace tamrik
