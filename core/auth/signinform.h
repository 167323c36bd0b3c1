#pragma once

#include <QJsonObject>
#include <QString>

#include "core/fielderrors.h"

namespace tamrik {

struct SignInDraft
{
    QString identifier;
    QString password;
};

// Checked when the form is sent: "identifier" and "password" must not be empty.
FieldErrors validate(const SignInDraft &draft);
// The body of POST /auth/login: the identifier trimmed, the password as typed.
QJsonObject signInBody(const SignInDraft &draft);

} // namespace tamrik
