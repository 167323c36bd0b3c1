#pragma once

#include "core/fielderrors.h"
#include "core/fieldlimits.h"
#include "money/expensetypes.h"

#include <QString>

namespace tamrik {

inline constexpr qsizetype kShortestExpenseDescription = 3;

// What the record dialog holds, as typed.
struct ExpenseDraft
{
    QString date;
    QString category;
    QString description;
    QString payee;
    QString amount; // as typed in the money field
    QString method;
    // One recording attempt: kept across a failed save, drawn afresh for the next expense.
    QString requestId;
};

// A fresh form: today, "fuel", empty texts, "cash" and a new request id.
ExpenseDraft newExpenseDraft(const QString &today);

// The dialog's rules, by field name (date, description, payee, amountPesewas).
FieldErrors validate(const ExpenseDraft &draft);

// The body sent for a draft that passed its rules; the amount parsed from the typed text.
ExpenseRequest expenseRequestOf(const ExpenseDraft &draft);

} // namespace tamrik
