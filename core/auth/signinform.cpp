/*
 * Turns the sign-in draft into field errors and the login request, both keyed by the same field
 * names the form uses.
 */
#include "core/auth/signinform.h"

namespace tamrik {

FieldErrors validate(const SignInDraft &draft)
{
    FieldErrors errors;
    // Only the identifier is trimmed, so a password of one space passes.
    if (draft.identifier.trimmed().isEmpty())
        errors.insert(QStringLiteral("identifier"),
                      QStringLiteral("Enter your email or sign-in name"));
    if (draft.password.isEmpty())
        errors.insert(QStringLiteral("password"), QStringLiteral("Enter your password"));
    return errors;
}

SignInRequest signInRequest(const SignInDraft &draft)
{
    return {draft.identifier.trimmed(), draft.password};
}

} // namespace tamrik
