#pragma once

#include "core/lists/columnmodel.h"
#include "customers/types.h"

namespace tamrik {

// The customer page's "Money" table: date, reference, movement, method, the amount (struck
// through and muted when voided), who recorded it and a "Voided" badge on voided rows.
QList<Column<CustomerPayment>> paymentColumns();

} // namespace tamrik
