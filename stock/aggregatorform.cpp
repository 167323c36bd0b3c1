/*
 * Pure rules for the aggregator dialog: they copy an aggregator into a draft, validate a draft
 * field by field under the AggregatorDraft member names, trim it into a request, and pick the
 * title and saved notice for a new or an edited aggregator.
 */
#include "stock/aggregatorform.h"

#include "core/contactrules.h"
#include "core/fieldlimits.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

constexpr qsizetype kMinNameLength = 2;

} // namespace

AggregatorDraft draftOf(const Aggregator &aggregator)
{
    return {aggregator.name,
            aggregator.contactPerson,
            aggregator.phone,
            aggregator.email,
            aggregator.location,
            aggregator.notes};
}

FieldErrors validate(const AggregatorDraft &draft)
{
    FieldErrors errors;
    // The name is measured after trimming: "  Al " counts as 2 and passes, while "A" gives "Enter
    // a name".
    if (draft.name.trimmed().size() < kMinNameLength)
        errors.insert(u"name"_s, u"Enter a name"_s);
    const QString phone = draft.phone.trimmed();
    // Phone and email may stay empty; only a non-empty value is checked against its rule.
    if (!phone.isEmpty() && !isValidPhone(phone))
        errors.insert(u"phone"_s, u"Enter a valid phone number"_s);
    const QString email = draft.email.trimmed();
    if (!email.isEmpty() && !isValidContactEmail(email))
        errors.insert(u"email"_s, u"Enter a valid email"_s);
    // The length limits are measured on the values as typed, not trimmed.
    checkTextLimits(errors,
                    {{u"name"_s, draft.name, kLongestName},
                     {u"contactPerson"_s, draft.contactPerson, kLongestName},
                     {u"phone"_s, draft.phone, kLongestPhone},
                     {u"email"_s, draft.email, kLongestEmail},
                     {u"location"_s, draft.location, kLongestLocation},
                     {u"notes"_s, draft.notes, kLongestNotes}});
    return errors;
}

AggregatorRequest requestOf(const AggregatorDraft &draft)
{
    // Every value is trimmed, so surrounding spaces never reach the server.
    return {draft.name.trimmed(),
            draft.contactPerson.trimmed(),
            draft.phone.trimmed(),
            draft.email.trimmed(),
            draft.location.trimmed(),
            draft.notes.trimmed()};
}

QString aggregatorDialogTitle(bool isNew)
{
    return isNew ? u"New aggregator"_s : u"Edit details"_s;
}

QString aggregatorSavedNotice(bool isNew)
{
    return isNew ? u"Added"_s : u"Details saved"_s;
}

} // namespace tamrik
