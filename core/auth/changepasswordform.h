#pragma once

#include <QJsonObject>
#include <QString>

#include "core/fielderrors.h"

namespace tamrik {

// The frame's change-password dialog; the user stays signed in.
struct ChangePasswordDraft
{
    QString current;
    QString next;
};

FieldErrors validate(const ChangePasswordDraft &draft);
// The body of POST /auth/change-password, both passwords as typed.
QJsonObject changePasswordBody(const ChangePasswordDraft &draft);

} // namespace tamrik
