#pragma once

#include <QString>

#include "core/auth/types.h"
#include "core/fielderrors.h"

namespace tamrik {

struct SignInDraft
{
    QString identifier;
    QString password;
};

// Checked when the form is sent: "identifier" and "password" must not be empty.
FieldErrors validate(const SignInDraft &draft);
// What POST /auth/login sends: the identifier trimmed, the password as typed.
SignInRequest signInRequest(const SignInDraft &draft);

} // namespace tamrik
