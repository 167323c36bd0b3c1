#pragma once

#include "admin/types.h"
#include "core/busylabels.h"
#include "core/fielderrors.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The staff screen as plain data and pure rules: what each row offers, the add and reset forms'
// rules, and the texts built from a person's name or holding.
namespace tamrik {

// The fields of the add dialog as typed, keyed in FieldErrors by these member names.
struct NewStaffDraft
{
    QString fullName;
    QString email;
    QString password;
    QString role;

    friend bool operator==(const NewStaffDraft &, const NewStaffDraft &) = default;
};

// The rules of the add dialog; the name and the address are trimmed first.
FieldErrors validate(const NewStaffDraft &draft);
// The body of POST /users: the name and address trimmed, an empty address left out.
NewStaffRequest requestOf(const NewStaffDraft &draft);

// The body of PUT /users/:id/active: the opposite of the person's current state.
struct ActiveChange
{
    qint64 userId = 0;
    bool active = false;
};

// The reset dialog's one message, shown under "Your own password"; none when the call may go.
std::optional<QString> passwordResetError(const PasswordResetRequest &request);

// The buttons of a row: only "Reset password" on the signed-in person's own row.
struct StaffRowActions
{
    bool changeRole = false;
    bool resetPassword = true;
    bool remove = false;
    bool toggleActive = false;
};
StaffRowActions rowActions(const StaffUser &user, qint64 signedInId);

// The users listed: everyone not archived, in the server's order.
QList<StaffUser> listedUsers(const QList<StaffUser> &users);
// Active administrators among the listed users.
qint64 activeAdminCount(const QList<StaffUser> &listed);
// The company money the person holds; 0 when the holdings do not name them.
qint64 holdingOf(const QList<StaffHolding> &holdings, qint64 userId);
// Deactivating asks first when the person is active and holds money.
bool deactivationNeedsConfirmation(const StaffUser &user, qint64 holdingPesewas);

QString changeRoleTitle(const QString &fullName);
QString resetPasswordText(const StaffUser &user);
QString newPasswordLabel(const QString &fullName);
QString addedTitle(const QString &fullName);
QString deactivateTitle(const QString &fullName);
QString deactivateText(qint64 holdingPesewas);
QString removeTitle(const QString &fullName);
// The notice after a removal; an empty name reads "They".
QString removedNotice(const QString &fullName, const QString &outcome);

inline constexpr QStringView kStaffTitle = u"Staff";
// Drawn after a plus icon.
inline constexpr QStringView kAddStaffButton = u"Add staff";
inline constexpr QStringView kPeopleLabel = u"People";
inline constexpr QStringView kPeopleNote = u"Everyone who has an account";
inline constexpr QStringView kAdministratorsLabel = u"Administrators";
inline constexpr QStringView kAdministratorsNote = u"Active admins";
inline constexpr QStringView kStaffIntro
    = u"Deactivate someone to remove their access without losing their history. Money given to "
      u"staff is on the Cash vault page.";
inline constexpr QStringView kYouNote = u"(you)";
inline constexpr QStringView kActiveBadge = u"Active";
inline constexpr QStringView kDeactivatedBadge = u"Deactivated";

inline constexpr QStringView kChangeRoleButton = u"Change role";
inline constexpr QStringView kResetPasswordButton = u"Reset password";
inline constexpr QStringView kRemoveButton = u"Remove";
inline constexpr QStringView kDeactivateButton = u"Deactivate";
inline constexpr QStringView kReactivateButton = u"Reactivate";
inline constexpr QStringView kCancelButton = u"Cancel";

inline constexpr QStringView kAddStaffTitle = u"Add staff";
inline constexpr QStringView kAddStaffText
    = u"A sign-in name is made from their first name. They can change their password themselves.";
inline constexpr QStringView kFullNameLabel = u"Full name";
inline constexpr QStringView kEmailLabel = u"Email (optional)";
inline constexpr QStringView kEmailPlaceholder = u"ama@yourcompany.com";
inline constexpr QStringView kEmailHint
    = u"Only needed if they should be able to reset their own password.";
inline constexpr QStringView kPasswordLabel = u"Password";
inline constexpr QStringView kRoleLabel = u"Role";
inline constexpr QStringView kAddStaffConfirm = u"Add staff";
inline constexpr QStringView kAddingLabel = u"Adding\u2026";
inline constexpr QStringView kStaffAddedNotice = u"Staff added";
inline constexpr QStringView kAddedText
    = u"Give them this sign-in name with the password you set. It cannot be changed.";
inline constexpr QStringView kSignInNameHeading = u"Sign-in name";
inline constexpr QStringView kAddAnotherButton = u"Add another";
inline constexpr QStringView kDoneButton = u"Done";

inline constexpr QStringView kEnterName = u"Enter a name";
inline constexpr QStringView kInvalidEmail = u"Enter a valid email address";
inline constexpr QStringView kPasswordTooShort = u"At least 10 characters";

inline constexpr QStringView kChangeRoleText
    = u"It applies straight away, on their next click. Their records stay theirs whatever the "
      u"role.";
inline constexpr QStringView kRoleChangedNotice = u"Role changed";

inline constexpr QStringView kResetPasswordTitle = u"Reset password";
inline constexpr QStringView kOwnPasswordLabel = u"Your own password";
inline constexpr QStringView kOwnPasswordHint
    = u"Confirms it is you doing this, and not someone at your desk.";
inline constexpr QStringView kResetTooShort = u"At least 6 characters";
inline constexpr QStringView kEnterOwnPassword = u"Enter your own password to confirm";
inline constexpr QStringView kPasswordResetNotice = u"Password reset";

inline constexpr QStringView kDeactivateAnyway = u"Deactivate anyway";
inline constexpr QStringView kUpdatedNotice = u"Updated";
inline constexpr QStringView kRemoveText
    = u"They will no longer be able to sign in. If they never recorded anything, the account is "
      u"deleted. If they did, their name stays on those records, but they are gone from this list "
      u"and cannot be brought back \u2014 add them again if they return.";

} // namespace tamrik
