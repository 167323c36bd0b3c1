#include "core/auth/changepasswordform.h"

namespace tamrik {

namespace {
constexpr qsizetype kMinPasswordLength = 6;
} // namespace

FieldErrors validate(const ChangePasswordDraft &draft)
{
    FieldErrors errors;
    if (draft.current.isEmpty())
        errors.insert(QStringLiteral("current"), QStringLiteral("Enter your current password"));
    if (draft.next.size() < kMinPasswordLength)
        errors.insert(QStringLiteral("next"),
                      QStringLiteral("At least %1 characters").arg(kMinPasswordLength));
    return errors;
}

QJsonObject changePasswordBody(const ChangePasswordDraft &draft)
{
    return {{QStringLiteral("current"), draft.current}, {QStringLiteral("next"), draft.next}};
}

} // namespace tamrik
