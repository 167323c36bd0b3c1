#include "core/auth/signinform.h"

namespace tamrik {

FieldErrors validate(const SignInDraft &draft)
{
    FieldErrors errors;
    if (draft.identifier.trimmed().isEmpty())
        errors.insert(QStringLiteral("identifier"),
                      QStringLiteral("Enter your email or sign-in name"));
    if (draft.password.isEmpty())
        errors.insert(QStringLiteral("password"), QStringLiteral("Enter your password"));
    return errors;
}

QJsonObject signInBody(const SignInDraft &draft)
{
    return {{QStringLiteral("identifier"), draft.identifier.trimmed()},
            {QStringLiteral("password"), draft.password}};
}

} // namespace tamrik
