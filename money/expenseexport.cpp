/*
 * Turns expenses into CSV-ready rows: a fixed header row, then one row per expense in the given
 * order. The category is shown by its label, the amount goes through csvMoney, and the status is
 * "void" or "paid".
 */
#include "money/expenseexport.h"

#include "core/export/csv.h"
#include "money/expenselist.h"

using namespace Qt::StringLiterals;

namespace tamrik {

ExportRows expenseExportRows(const QList<Expense> &expenses)
{
    ExportRows rows{{u"Date"_s,
                     u"Reference"_s,
                     u"Category"_s,
                     u"Details"_s,
                     u"Paid to"_s,
                     u"Paid from"_s,
                     u"Method"_s,
                     u"Amount"_s,
                     u"Recorded by"_s,
                     u"Status"_s}};
    for (const Expense &expense : expenses) {
        // Paid-from and method go out as stored, not through paidFromText as in the table; an
        // empty list yields the header row alone.
        rows.append({expense.date,
                     expense.reference,
                     categoryLabel(expense.category),
                     expense.description,
                     expense.payee,
                     expense.paidFrom,
                     expense.method,
                     csvMoney(expense.amountPesewas),
                     expense.createdByName,
                     expense.isVoided() ? u"void"_s : u"paid"_s});
    }
    return rows;
}

} // namespace tamrik
