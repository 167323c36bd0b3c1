/*
 * Chooses the money location a counter payment lands on, from the caller's role and the payment
 * method.
 */
#include "server/books/moneyplace.h"

#include "server/access/routeaccess.h"
#include "server/auth/caller.h"

namespace tamrik::server {

LedgerLine counterMoneyLine(const Caller &caller,
                            const QString &method,
                            qint64 deltaPesewas,
                            std::optional<qint64> partyId)
{
    LedgerLine line;
    line.deltaPesewas = deltaPesewas;
    line.partyId = partyId;
    // The role is checked before the method. Any other method is used as the account name as it
    // stands, and one that is not a money location is refused later by Ledger::record.
    if (!roleCodeCan(caller.role, Capability::Money)) {
        line.account = QStringLiteral("staff");
        line.holderId = caller.userId;
    } else if (method == QStringLiteral("cash")) {
        line.account = QStringLiteral("vault");
    } else {
        line.account = method; // bank and mobile_money are money locations of the same name
    }
    return line;
}

} // namespace tamrik::server
