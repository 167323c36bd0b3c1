#pragma once

#include "core/lists/columnmodel.h"
#include "stock/types.h"

#include <QString>

namespace tamrik {

class CompanyUnits;

// The register's columns: the name as a link to the aggregator's page, the contact values (a
// dash when empty), money in and out, and what is owed in words.
QList<Column<Aggregator>> aggregatorColumns();
// The account's lines, with the signed balance after each.
QList<Column<AccountLine>> accountLineColumns();
// The deliveries; the last cell is a "Voided" badge or a "Void" action whose link target is
// deliveryVoidTarget(id).
QList<Column<Delivery>> deliveryColumns(const CompanyUnits &units);
QString deliveryVoidTarget(qint64 deliveryId);
// The delivery a void target names; none for any other target.
std::optional<qint64> deliveryOfVoidTarget(const QString &target);

} // namespace tamrik
