/*
 * Checks the change-password draft field by field and turns it into the request as typed.
 */
#include "core/auth/changepasswordform.h"

namespace tamrik {

namespace {
constexpr qsizetype kMinNewPasswordLength = 6;
} // namespace

FieldErrors validate(const ChangePasswordDraft &draft)
{
    FieldErrors errors;
    if (draft.current.isEmpty())
        errors.insert(QStringLiteral("current"), QStringLiteral("Enter your current password"));
    // Counted in UTF-16 code units; "abcde" gets "At least 6 characters".
    if (draft.next.size() < kMinNewPasswordLength)
        errors.insert(QStringLiteral("next"),
                      QStringLiteral("At least %1 characters").arg(kMinNewPasswordLength));
    return errors;
}

ChangePasswordRequest changePasswordRequest(const ChangePasswordDraft &draft)
{
    return {draft.current, draft.next};
}

} // namespace tamrik
