/*
 * Turns the record dialog's typed fields into a request the server accepts. newExpenseDraft starts
 * the form, validate collects one message per failing field, and expenseRequestOf builds the body
 * once validate returns no errors.
 */
#include "money/expenseform.h"

#include "core/formats.h"
#include "core/saving/requestid.h"

using namespace Qt::StringLiterals;

namespace tamrik {

ExpenseDraft newExpenseDraft(const QString &today)
{
    return {.date = today,
            .category = u"fuel"_s,
            .description = {},
            .payee = {},
            .amount = {},
            .method = u"cash"_s,
            .requestId = newRequestId()};
}

FieldErrors validate(const ExpenseDraft &draft)
{
    FieldErrors errors;
    if (draft.date.trimmed().isEmpty())
        errors.insert(u"date"_s, u"Choose a date"_s);
    // The minimum of 3 characters is checked on the trimmed text, so "  ab " fails; the upper
    // limit goes through checkTextLimits.
    if (draft.description.trimmed().size() < kShortestExpenseDescription)
        errors.insert(u"description"_s, u"Say what it was for"_s);
    checkTextLimits(errors, {{u"description"_s, draft.description, kLongestDescription}});
    if (draft.payee.trimmed().size() > kLongestPayee)
        errors.insert(u"payee"_s,
                      u"Keep who was paid to %1 characters or fewer"_s.arg(kLongestPayee));
    const std::optional<qint64> amount = parseMoney(draft.amount);
    // An amount that does not parse, or is zero or negative, gets "Enter an amount". Only a
    // positive amount is then compared with the largest allowed, so amountPesewas never gets both
    // messages.
    if (!amount || *amount <= 0)
        errors.insert(u"amountPesewas"_s, u"Enter an amount"_s);
    else if (*amount > kLargestAmountPesewas)
        errors.insert(u"amountPesewas"_s, tooLargeAmountMessage());
    return errors;
}

// An amount that fails to parse becomes 0 here, so call this only on a draft whose validate
// returned no errors.
ExpenseRequest expenseRequestOf(const ExpenseDraft &draft)
{
    return {.date = draft.date,
            .category = draft.category,
            .payee = draft.payee.trimmed(),
            .description = draft.description.trimmed(),
            .amountPesewas = parseMoney(draft.amount).value_or(0),
            .method = draft.method,
            .requestId = draft.requestId};
}

} // namespace tamrik
