#pragma once

#include "core/auth/types.h"
#include "core/saving/mutation.h"
#include "core/ui/modaldialog.h"

namespace tamrik {

class ApiClient;
class FormField;
class Notices;
class PasswordInput;
class ReadCache;

// "Change my password": the current and the new password, sent to the server; the user stays
// signed in. Closing it clears both fields.
class ChangePasswordDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangePasswordDialog)

public:
    ChangePasswordDialog(ApiClient &api, ReadCache &cache, Notices &notices, QWidget *owner);

    PasswordInput *currentField() const { return m_current; }
    PasswordInput *nextField() const { return m_next; }
    FormField *currentFormField() const { return m_currentField; }
    FormField *nextFormField() const { return m_nextField; }
    QPushButton *submitButton() const { return m_submit; }

private:
    void submit();
    void clearFields();

    PasswordInput *m_current;
    PasswordInput *m_next;
    FormField *m_currentField;
    FormField *m_nextField;
    QPushButton *m_submit;
    Mutation<ChangePasswordRequest> *m_mutation;
};

} // namespace tamrik
