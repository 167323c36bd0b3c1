/*
 * Checks a customer draft and collects at most one message per field, keyed by the field's name.
 */
#include "customers/customerrules.h"

#include "core/contactrules.h"
#include "core/fieldlimits.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Measured after trimming, so "A" and " A " both fail while "Al" passes.
constexpr qsizetype kMinNameLength = 2;

} // namespace

FieldErrors validate(const CustomerDraft &draft)
{
    FieldErrors errors;
    if (draft.name.trimmed().size() < kMinNameLength)
        errors.insert(u"name"_s, kEnterName.toString());

    const QString phone = draft.phone.trimmed();
    // The phone is required. An empty one gets kEnterPhone; only a non-empty one is checked for
    // format.
    if (phone.isEmpty())
        errors.insert(u"phone"_s, kEnterPhone.toString());
    else if (!isValidPhone(phone))
        errors.insert(u"phone"_s, kInvalidPhone.toString());

    const QString email = draft.email.trimmed();
    // The email is optional, so only a non-empty value is checked.
    if (!email.isEmpty() && !isValidContactEmail(email))
        errors.insert(u"email"_s, kInvalidEmail.toString());
    // The length limits receive the raw, untrimmed values, unlike the checks above.
    checkTextLimits(errors,
                    {{u"name"_s, draft.name, kLongestName},
                     {u"phone"_s, draft.phone, kLongestPhone},
                     {u"email"_s, draft.email, kLongestEmail},
                     {u"location"_s, draft.location, kLongestLocation},
                     {u"idNumber"_s, draft.idNumber, kLongestIdNumber},
                     {u"notes"_s, draft.notes, kLongestNotes}});
    return errors;
}

} // namespace tamrik
