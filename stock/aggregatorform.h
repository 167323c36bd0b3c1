#pragma once

#include "core/fielderrors.h"
#include "stock/types.h"

#include <QString>
#include <QStringView>

// The aggregator dialog as plain data and pure rules: the dialog keeps an AggregatorDraft, shows
// the messages of validate() under the fields and sends requestOf().
namespace tamrik {

// The dialog's fields as typed, keyed in FieldErrors by these member names.
struct AggregatorDraft
{
    QString name;
    QString contactPerson;
    QString phone;
    QString email;
    QString location;
    QString notes;

    friend bool operator==(const AggregatorDraft &, const AggregatorDraft &) = default;
};

// The fields of an edited aggregator, empty text for those it lacks.
AggregatorDraft draftOf(const Aggregator &aggregator);

// Every rule of the dialog; the values are trimmed first.
FieldErrors validate(const AggregatorDraft &draft);

AggregatorRequest requestOf(const AggregatorDraft &draft);

// "New aggregator" or "Edit details".
QString aggregatorDialogTitle(bool isNew);
// "Added" or "Details saved".
QString aggregatorSavedNotice(bool isNew);

inline constexpr QStringView kAggregatorNameLabel = u"Name";
inline constexpr QStringView kAggregatorNameHint
    = u"The company or person the gold is delivered to";
inline constexpr QStringView kContactPersonLabel = u"Contact person";
inline constexpr QStringView kAggregatorPhoneLabel = u"Phone";
inline constexpr QStringView kAggregatorEmailLabel = u"Email";
inline constexpr QStringView kAggregatorLocationLabel = u"Location";
inline constexpr QStringView kAggregatorNotesLabel = u"Notes";

} // namespace tamrik
