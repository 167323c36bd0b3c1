/*
 * Pure functions over a MoneyDraft: a fresh draft, its validation messages, whether it can be
 * recorded, the payment request built from it, and the dialog texts that vary with the customer,
 * the role and the direction. The dialog calls them on every change and never keeps their results.
 */
#include "customers/moneyform.h"

#include "core/fieldlimits.h"
#include "core/formats.h"

using namespace Qt::StringLiterals;

namespace tamrik {

MoneyDraft newMoneyDraft(std::optional<qint64> partyId, const QString &today)
{
    MoneyDraft draft;
    draft.partyId = partyId;
    draft.date = today;
    return draft;
}

FieldErrors validate(const MoneyDraft &draft)
{
    FieldErrors errors;
    // None, zero and negative amounts all get "Enter an amount". Only a positive amount is checked
    // against kLargestAmountPesewas.
    if (!draft.amountPesewas || *draft.amountPesewas <= 0)
        errors.insert(u"amountPesewas"_s, u"Enter an amount"_s);
    else if (*draft.amountPesewas > kLargestAmountPesewas)
        errors.insert(u"amountPesewas"_s, tooLargeAmountMessage());
    // A whitespace-only date counts as empty.
    if (draft.date.trimmed().isEmpty())
        errors.insert(u"date"_s, u"Enter the date"_s);
    checkTextLimits(errors, {{u"notes"_s, draft.notes, kLongestNotes}});
    return errors;
}

bool canRecord(const MoneyDraft &draft)
{
    // Ignores the upper limit and the date, which is why record() runs validate as well.
    return draft.partyId.has_value() && draft.amountPesewas && *draft.amountPesewas > 0;
}

PaymentRequest requestOf(const MoneyDraft &draft, const QString &requestId)
{
    // The 0 fallbacks for id and amount arise only from a draft that canRecord rejects. The
    // direction is sent as its code and the notes trimmed.
    return {draft.partyId.value_or(0),
            draft.date,
            directionCode(draft.direction),
            draft.amountPesewas.value_or(0),
            draft.method,
            draft.notes.trimmed(),
            requestId};
}

QString moneyDialogTitle(const QString &customerName)
{
    // An empty name gives the general title.
    return customerName.isEmpty() ? u"Money to or from a customer"_s
                                  : u"Money \u00B7 "_s + customerName;
}

QString moneyDialogText(bool canTrade)
{
    if (canTrade)
        return u"Settle what is owed for gold already supplied, or hand over money against gold "
               u"still to come. Either way it lands on this customer\u2019s account."_s;
    return u"Pay what is owed to this customer for gold already supplied. Money beyond that is an "
           u"advance, which an administrator or manager records."_s;
}

QString methodFieldLabel(MoneyDirection direction)
{
    // Any direction other than ToCustomer reads "Received by".
    return direction == MoneyDirection::ToCustomer ? u"Paid by"_s : u"Received by"_s;
}

QString recordButtonText(MoneyDirection direction, std::optional<qint64> amountPesewas)
{
    // With no amount the button still shows an amount, formatted from 0.
    const QString amount = formatMoney(amountPesewas.value_or(0));
    return (direction == MoneyDirection::ToCustomer ? u"Pay "_s : u"Receive "_s) + amount;
}

} // namespace tamrik
