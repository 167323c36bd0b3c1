/*
 * Holds the staff screen's pure rules: checking the add form and turning it into a request,
 * checking a reset before it is sent, choosing a row's buttons, filtering and counting the listed
 * users, and building dialog texts from a name, a holding or a removal outcome. Each function
 * reads only its arguments and keeps no state, so they can be called in any order.
 * activeAdminCount is meant for listedUsers' result, and holdingOf's amount feeds both
 * deactivationNeedsConfirmation and deactivateText.
 */
#include "admin/staffrules.h"

#include "core/auth/signupform.h"
#include "core/formats.h"

#include <algorithm>

namespace tamrik {

namespace {

// Measured after trimming, so " A " counts as one character and fails.
constexpr int kMinNameLength = 2;
// The error texts kPasswordTooShort and kResetTooShort spell out 10 and 6, so a change here needs
// the matching text changed too.
constexpr int kMinNewStaffPassword = 10;
constexpr int kMinResetPassword = 6;

} // namespace

// Every failing field is reported at once, not just the first; an empty map means the draft may be
// sent. The password is not trimmed, so spaces count toward its length, and the role is not
// checked here.
FieldErrors validate(const NewStaffDraft &draft)
{
    FieldErrors errors;
    if (draft.fullName.trimmed().size() < kMinNameLength)
        errors.insert(QStringLiteral("fullName"), kEnterName.toString());
    const QString email = draft.email.trimmed();
    // An empty address passes because the email is optional; only a non-empty one has to be well
    // formed.
    if (!email.isEmpty() && !isValidEmail(email))
        errors.insert(QStringLiteral("email"), kInvalidEmail.toString());
    if (draft.password.size() < kMinNewStaffPassword)
        errors.insert(QStringLiteral("password"), kPasswordTooShort.toString());
    return errors;
}

NewStaffRequest requestOf(const NewStaffDraft &draft)
{
    // Trims exactly as validate did, so the checked values are the ones sent; an empty email is
    // then left out by NewStaffRequest::toJson.
    return {draft.fullName.trimmed(), draft.password, draft.role, draft.email.trimmed()};
}

std::optional<QString> passwordResetError(const PasswordResetRequest &request)
{
    // Length is checked first, so a 4-character new password with an empty own password yields
    // only the length message.
    if (request.newPassword.size() < kMinResetPassword)
        return kResetTooShort.toString();
    if (request.currentPassword.isEmpty())
        return kEnterOwnPassword.toString();
    return std::nullopt;
}

StaffRowActions rowActions(const StaffUser &user, qint64 signedInId)
{
    // Your own row gets only "Reset password"; every other row gets all four, whatever their
    // active or archived state.
    const bool others = user.id != signedInId;
    return {.changeRole = others, .resetPassword = true, .remove = others, .toggleActive = others};
}

QList<StaffUser> listedUsers(const QList<StaffUser> &users)
{
    QList<StaffUser> listed;
    std::copy_if(users.cbegin(), users.cend(), std::back_inserter(listed), [](const StaffUser &u) {
        return !u.archived;
    });
    return listed;
}

qint64 activeAdminCount(const QList<StaffUser> &listed)
{
    return std::count_if(listed.cbegin(), listed.cend(), [](const StaffUser &user) {
        // The role must equal "admin" exactly; the comparison is case-sensitive.
        return user.active && user.role == QLatin1String("admin");
    });
}

qint64 holdingOf(const QList<StaffHolding> &holdings, qint64 userId)
{
    const auto found
        = std::find_if(holdings.cbegin(), holdings.cend(), [userId](const StaffHolding &h) {
              return h.staffId == userId;
          });
    // The first matching entry wins; a person absent from the holdings reads 0, which keeps
    // deactivationNeedsConfirmation false.
    return found == holdings.cend() ? 0 : found->holdingPesewas;
}

bool deactivationNeedsConfirmation(const StaffUser &user, qint64 holdingPesewas)
{
    // An inactive person is being reactivated, so no question is asked even when they still hold
    // money.
    return user.active && holdingPesewas > 0;
}

QString changeRoleTitle(const QString &fullName)
{
    return QStringLiteral("Change ") + fullName + QStringLiteral("'s role");
}

QString resetPasswordText(const StaffUser &user)
{
    // With no email the text ends "...signed out everywhere."; with one it ends "...signed out
    // everywhere and emailed about it."
    return QStringLiteral("Set a new password for ") + user.fullName
           + QStringLiteral(" and tell them in person. They will be signed out everywhere")
           + (user.email.isEmpty() ? QString() : QStringLiteral(" and emailed about it"))
           + QStringLiteral(".");
}

QString newPasswordLabel(const QString &fullName)
{
    return QStringLiteral("New password for ") + fullName;
}

QString addedTitle(const QString &fullName)
{
    return fullName + QStringLiteral(" can now sign in");
}

QString deactivateTitle(const QString &fullName)
{
    return QStringLiteral("Deactivate ") + fullName + QStringLiteral("?");
}

QString deactivateText(qint64 holdingPesewas)
{
    return QStringLiteral("They are still holding GH\u20B5 ") + formatAmount(holdingPesewas)
           + QStringLiteral(" of the company's money. They will not be able to sign in, but you "
                            "can still record that money coming back under Cash vault \u2192 "
                            "Money with staff.");
}

QString removeTitle(const QString &fullName)
{
    return QStringLiteral("Remove ") + fullName + QStringLiteral("?");
}

QString removedNotice(const QString &fullName, const QString &outcome)
{
    // "deleted" gives the short notice; any other outcome means the account was kept, so the
    // longer one explains the name staying on records.
    const QString name = fullName.isEmpty() ? QStringLiteral("They") : fullName;
    if (outcome == QLatin1String("deleted"))
        return name + QStringLiteral(" removed");
    return name + QStringLiteral(" removed. Their name stays on the records they made.");
}

} // namespace tamrik
