#pragma once

#include "core/lists/columnmodel.h"
#include "customers/types.h"

namespace tamrik {

// The register's columns: the number as a link to the customer's page, the contact values (a
// dash when empty), the account in its tone and the date on record since.
QList<Column<Customer>> customerColumns();

} // namespace tamrik
