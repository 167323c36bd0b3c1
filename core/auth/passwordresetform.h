#pragma once

#include <QString>

#include "core/auth/types.h"
#include "core/fielderrors.h"

namespace tamrik {

// Shapes hinted where the codes are typed; the server decides what a valid code is.
inline constexpr char16_t kEmailCodePlaceholder[] = u"XXXX-XXXX";
inline constexpr char16_t kRecoveryCodePlaceholder[] = u"XXXX-XXXX-XXXX-XXXX";

// "Send me a code" is enabled once the trimmed identifier is not empty.
bool canRequestEmailCode(const QString &identifier);

// Step two of the forgotten password: the e-mailed code and the new password.
struct EmailCodeResetDraft
{
    QString identifier;
    QString code;
    QString password;
};

// Setting a new password with the company's recovery code.
struct RecoveryCodeResetDraft
{
    QString identifier;
    QString code;
    QString password;
};

bool canSubmit(const EmailCodeResetDraft &draft);
bool canSubmit(const RecoveryCodeResetDraft &draft);

// A new password under 10 characters is reported under the code field ("code").
FieldErrors validate(const EmailCodeResetDraft &draft);
FieldErrors validate(const RecoveryCodeResetDraft &draft);

// What POST /auth/reset-password and POST /auth/recovery-code send: identifier and code trimmed,
// the password as typed.
PasswordCodeRequest resetPasswordRequest(const EmailCodeResetDraft &draft);
PasswordCodeRequest recoveryCodeRequest(const RecoveryCodeResetDraft &draft);

} // namespace tamrik
