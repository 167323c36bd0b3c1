/*
 * Holds the customer dialog's pure logic: turning a customer into an editable draft and a draft
 * into a trimmed request, deciding what one press of Save leads to, and the dialog's titles,
 * notices and alert text.
 */
#include "customers/customerform.h"

#include "customers/duplicatename.h"

using namespace Qt::StringLiterals;

namespace tamrik {

CustomerDraft draftOf(const Customer &customer)
{
    return {customer.name,
            customer.phone,
            customer.email,
            customer.location,
            customer.idNumber,
            customer.notes};
}

CustomerRequest requestOf(const CustomerDraft &draft)
{
    // Only the request is trimmed; the draft keeps what was typed, so leading and trailing spaces
    // never reach the server.
    return {draft.name.trimmed(),
            draft.phone.trimmed(),
            draft.email.trimmed(),
            draft.location.trimmed(),
            draft.idNumber.trimmed(),
            draft.notes.trimmed()};
}

SaveOutcome
pressSave(CustomerSaveState &state, const CustomerDraft &draft, const QStringList &existingNames)
{
    SaveOutcome outcome;
    outcome.errors = validate(draft);
    // Rule errors end the press at once, and edits and presses after the alert skip the duplicate
    // check.
    if (!outcome.errors.isEmpty() || !state.isNew || state.duplicateAlertShown)
        return outcome;
    outcome.similarNames = similarNames(draft.name, existingNames);
    // Set only when similar names are found, so a press with no match sends and leaves the alert
    // off.
    state.duplicateAlertShown = !outcome.similarNames.isEmpty();
    return outcome;
}

QString customerDialogTitle(bool isNew)
{
    return isNew ? u"New customer"_s : u"Edit details"_s;
}

QString savedNotice(bool isNew)
{
    return isNew ? u"Added"_s : u"Details saved"_s;
}

QString duplicateAlertText(const QStringList &similarNames)
{
    return u" Similar records: "_s + similarNames.join(u", "_s)
           + u". Press Save again to add anyway, or change the name."_s;
}

} // namespace tamrik
