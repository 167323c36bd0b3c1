#pragma once

#include "core/api/querystring.h"
#include "money/expensetypes.h"

#include <QString>

#include <optional>

// The expenses list's pure pieces: its filters as a query, and the texts a row gives.
namespace tamrik {

inline constexpr int kExpensePageSize = 25;
// The export asks for every matching expense at once.
inline constexpr int kExpenseExportPageSize = 100000;

struct ExpenseFilters
{
    QString search;
    QString period; // a RangeSelect period code
    std::optional<qint64> createdById;
    QString category; // empty for all
};

// GET /expenses: search, category, createdById, from, to, then page and pageSize 25; empty values
// are left out of the address.
QueryParams expenseListQuery(const ExpenseFilters &filters, const QString &today, int page);
// The same filters without a page, 100000 at once.
QueryParams expenseExportQuery(const ExpenseFilters &filters, const QString &today);

// "Vault", or the recorder's name followed by "'s money".
QString paidFromText(const Expense &expense);
// The category's label, or the humanised key for one the table does not know.
QString categoryLabel(const QString &category);

// The void confirmation's title and sentence.
QString voidExpenseTitle(const Expense &expense);
QString voidExpenseDescription(const Expense &expense);

} // namespace tamrik
