#pragma once

#include "admin/types.h"
#include "core/saving/mutation.h"
#include "core/ui/modaldialog.h"

class QPushButton;

namespace tamrik {

struct AppContext;
class FormField;
class PasswordInput;

// "Reset password" for one person: their new password and the administrator's own to confirm.
// A refusal leaves what was typed; success empties both and closes. Deletes itself once closed.
class ResetPasswordDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetPasswordDialog)

public:
    ResetPasswordDialog(AppContext &context, const StaffUser &user, QWidget *owner);

    // Opens with the focus in the new password.
    void start();

    PasswordInput *newPassword() const { return m_newPassword; }
    PasswordInput *ownPassword() const { return m_ownPassword; }
    FormField *ownPasswordField() const { return m_ownField; }
    QPushButton *resetButton() const { return m_reset; }

private:
    void submit();

    Mutation<PasswordResetRequest> *m_mutation;
    PasswordInput *m_newPassword;
    PasswordInput *m_ownPassword;
    FormField *m_ownField;
    QPushButton *m_reset;
};

} // namespace tamrik
