#pragma once

#include <QString>

#include "core/auth/types.h"
#include "core/fielderrors.h"

namespace tamrik {

// The frame's change-password dialog; the user stays signed in.
struct ChangePasswordDraft
{
    QString current;
    QString next;
};

FieldErrors validate(const ChangePasswordDraft &draft);
// What POST /auth/change-password sends: both passwords as typed.
ChangePasswordRequest changePasswordRequest(const ChangePasswordDraft &draft);

} // namespace tamrik
