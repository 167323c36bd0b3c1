/*
 * Decides when the reset forms may submit, checks the new password's length, and builds requests
 * with the identifier and code trimmed.
 */
#include "core/auth/passwordresetform.h"

namespace tamrik {

namespace {

constexpr qsizetype kMinResetPasswordLength = 10;

FieldErrors passwordLengthError(const QString &password)
{
    if (password.size() >= kMinResetPasswordLength)
        return {};
    // The length error is filed under the "code" field.
    return {{QStringLiteral("code"),
             QStringLiteral("Use at least %1 characters").arg(kMinResetPasswordLength)}};
}

PasswordCodeRequest
codeRequest(const QString &identifier, const QString &code, const QString &password)
{
    // Only identifier and code are trimmed; spaces in the password are kept.
    return {identifier.trimmed(), code.trimmed(), password};
}

} // namespace

bool canRequestEmailCode(const QString &identifier)
{
    return !identifier.trimmed().isEmpty();
}

bool canSubmit(const EmailCodeResetDraft &draft)
{
    // Unlike the recovery-code form, the identifier is not checked here.
    return !draft.code.trimmed().isEmpty() && !draft.password.isEmpty();
}

bool canSubmit(const RecoveryCodeResetDraft &draft)
{
    return !draft.identifier.trimmed().isEmpty() && !draft.code.trimmed().isEmpty()
           && !draft.password.isEmpty();
}

FieldErrors validate(const EmailCodeResetDraft &draft)
{
    return passwordLengthError(draft.password);
}

FieldErrors validate(const RecoveryCodeResetDraft &draft)
{
    return passwordLengthError(draft.password);
}

PasswordCodeRequest resetPasswordRequest(const EmailCodeResetDraft &draft)
{
    return codeRequest(draft.identifier, draft.code, draft.password);
}

PasswordCodeRequest recoveryCodeRequest(const RecoveryCodeResetDraft &draft)
{
    return codeRequest(draft.identifier, draft.code, draft.password);
}

} // namespace tamrik
