#pragma once

#include "core/busylabels.h"
#include "core/fielderrors.h"
#include "customers/customerrules.h"
#include "customers/types.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The customer dialog as plain data and pure rules: the dialog keeps a CustomerDraft, edits it as
// the user types, shows the messages of validate() under the fields and sends requestOf().
namespace tamrik {

// The fields of an edited customer, empty text for those it lacks.
CustomerDraft draftOf(const Customer &customer);

// The body of POST /parties or PUT /parties/:id.
CustomerRequest requestOf(const CustomerDraft &draft);

// Whether the dialog adds a customer or edits one, and whether the duplicate alert is showing.
// A dialog opened anew starts from a fresh state, which clears the alert.
struct CustomerSaveState
{
    bool isNew = true;
    bool duplicateAlertShown = false;
};

// What one press of "Save" leads to: rule messages, or similar names to warn about, or sending.
struct SaveOutcome
{
    FieldErrors errors;
    QStringList similarNames;

    bool sends() const { return errors.isEmpty() && similarNames.isEmpty(); }
};

// The rules first; then, for a new customer while no duplicate alert shows, the duplicate check
// against the names of the customer options. Once the alert has been shown, the next valid press
// sends whatever the name is by then.
SaveOutcome
pressSave(CustomerSaveState &state, const CustomerDraft &draft, const QStringList &existingNames);

QString customerDialogTitle(bool isNew);
QString savedNotice(bool isNew);

// The alert, shown as kDuplicateAlertLead in bold followed by duplicateAlertText().
inline constexpr QStringView kDuplicateAlertLead = u"Possible duplicate.";
// " Similar records: A, B. Press Save again to add anyway, or change the name."
QString duplicateAlertText(const QStringList &similarNames);

inline constexpr QStringView kNameLabel = u"Name";
inline constexpr QStringView kPhoneLabel = u"Phone";
inline constexpr QStringView kPhoneHint = u"How the customer is reached";
inline constexpr QStringView kEmailLabel = u"Email (optional)";
inline constexpr QStringView kLocationLabel = u"Location";
inline constexpr QStringView kIdNumberLabel = u"ID number (optional)";
inline constexpr QStringView kIdNumberHint = u"Kept for your own records";
inline constexpr QStringView kNotesLabel = u"Notes";
inline constexpr QStringView kCancelLabel = u"Cancel";
inline constexpr QStringView kSaveLabel = u"Save";

} // namespace tamrik
