#include "core/auth/passwordresetform.h"

namespace tamrik {

namespace {

constexpr qsizetype kMinPasswordLength = 10;

FieldErrors passwordLengthError(const QString &password)
{
    if (password.size() >= kMinPasswordLength)
        return {};
    return {{QStringLiteral("code"),
             QStringLiteral("Use at least %1 characters").arg(kMinPasswordLength)}};
}

QJsonObject codeBody(const QString &identifier, const QString &code, const QString &password)
{
    return {{QStringLiteral("identifier"), identifier.trimmed()},
            {QStringLiteral("code"), code.trimmed()},
            {QStringLiteral("password"), password}};
}

} // namespace

bool canRequestEmailCode(const QString &identifier)
{
    return !identifier.trimmed().isEmpty();
}

bool canSubmit(const EmailCodeResetDraft &draft)
{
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

QJsonObject resetPasswordBody(const EmailCodeResetDraft &draft)
{
    return codeBody(draft.identifier, draft.code, draft.password);
}

QJsonObject recoveryCodeBody(const RecoveryCodeResetDraft &draft)
{
    return codeBody(draft.identifier, draft.code, draft.password);
}

} // namespace tamrik
