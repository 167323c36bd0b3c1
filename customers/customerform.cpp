#include "customers/customerform.h"

#include "core/fieldlimits.h"
#include "customers/duplicatename.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

constexpr qsizetype kMinNameLength = 2;

} // namespace

CustomerDraft draftOf(const Customer &customer)
{
    return {customer.name,
            customer.phone,
            customer.email,
            customer.location,
            customer.idNumber,
            customer.notes};
}

FieldErrors validate(const CustomerDraft &draft)
{
    FieldErrors errors;
    if (draft.name.trimmed().size() < kMinNameLength)
        errors.insert(u"name"_s, kEnterName.toString());

    const QString phone = draft.phone.trimmed();
    if (phone.isEmpty())
        errors.insert(u"phone"_s, kEnterPhone.toString());
    else if (!isValidPhone(phone))
        errors.insert(u"phone"_s, kInvalidPhone.toString());

    const QString email = draft.email.trimmed();
    if (!email.isEmpty() && !isValidContactEmail(email))
        errors.insert(u"email"_s, kInvalidEmail.toString());
    checkTextLimits(errors,
                    {{u"name"_s, draft.name, kLongestName},
                     {u"phone"_s, draft.phone, kLongestPhone},
                     {u"email"_s, draft.email, kLongestEmail},
                     {u"location"_s, draft.location, kLongestLocation},
                     {u"idNumber"_s, draft.idNumber, kLongestIdNumber},
                     {u"notes"_s, draft.notes, kLongestNotes}});
    return errors;
}

CustomerRequest requestOf(const CustomerDraft &draft)
{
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
    if (!outcome.errors.isEmpty() || !state.isNew || state.duplicateAlertShown)
        return outcome;
    outcome.similarNames = similarNames(draft.name, existingNames);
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
