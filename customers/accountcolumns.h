#pragma once

#include "core/lists/columnmodel.h"
#include "core/types.h"
#include "customers/accountsides.h"

namespace tamrik {

// The columns of one side of the open accounts: the number as a link to the customer's page, the
// name, phone, gold supplied, money paid, the balance without its sign under the side's header
// (in the warning colour for creditors) and the date on record since.
QList<Column<UnsettledParty>> accountColumns(AccountSide side);

} // namespace tamrik
