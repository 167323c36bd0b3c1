#pragma once

#include "core/lists/columnmodel.h"
#include "money/expensetypes.h"

namespace tamrik {

// The target of a row's "Void" link: "void:" and the expense id.
QString expenseVoidTarget(qint64 expenseId);
// The expense id of a "Void" link's target, or none for another target.
std::optional<qint64> voidedIdOf(const QString &target);

// The list's columns; the last shows "Voided" once voided, else "Void" for those who may void.
QList<Column<Expense>> expenseColumns(bool canVoid);

} // namespace tamrik
