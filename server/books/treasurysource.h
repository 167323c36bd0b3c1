#pragma once

#include "server/books/ledger.h"

#include <QString>

namespace tamrik {

struct Caller;

// The ledger line through which the caller pays out (negative delta) or takes in money by a
// payment method. Someone who moves company money uses the vault for cash, the wallet for mobile
// money and the bank account for bank; someone who holds money uses their own holding whatever
// the method.
LedgerLine moneyLineFor(const Caller &caller, const QString &method, qint64 deltaPesewas);

// Today's calendar date (YYYY-MM-DD) in Accra, which keeps UTC all year.
QString businessDate(qint64 ms);

} // namespace tamrik
