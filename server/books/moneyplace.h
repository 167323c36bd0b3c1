#pragma once

#include "server/books/ledger.h"

#include <QString>

namespace tamrik::server {

struct Caller;

// The ledger line for company money paid out (negative) or taken in (positive) at the counter.
// A user who moves company money pays cash from the vault, mobile money from the mobile-money
// wallet and bank from the bank account; a user who holds money works from their own holding,
// whatever the method. partyId marks money that crosses to or from a customer.
LedgerLine counterMoneyLine(const Caller &caller,
                            const QString &method,
                            qint64 deltaPesewas,
                            std::optional<qint64> partyId = {});

} // namespace tamrik::server
