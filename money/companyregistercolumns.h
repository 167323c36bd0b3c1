#pragma once

#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "money/types.h"

namespace tamrik {

// The company register in full: date, movement (icon, label, "Undone" and "Voided" badges),
// reference (a link when the row leads somewhere), with, gold, money in, money out, gold value and
// who recorded it. Weights are shown in the given unit.
QList<Column<RegisterRow>> companyRegisterColumns(WeightUnit unit);
// The compact set: date, movement, with, and the amount.
QList<Column<RegisterRow>> compactRegisterColumns();

} // namespace tamrik
