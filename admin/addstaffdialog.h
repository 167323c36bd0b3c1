#pragma once

#include "admin/staffrules.h"
#include "core/saving/mutation.h"
#include "core/ui/formfields.h"
#include "core/ui/modaldialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tamrik {

struct AppContext;
class PasswordInput;
class RoleChoice;

// "Add staff": the form with its rules and, once the server has made the account, the
// confirmation with the new sign-in name. Each opening is a new dialog, so closing it in any way
// forgets the form and the confirmation; the dialog deletes itself once closed.
class AddStaffDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddStaffDialog)

public:
    AddStaffDialog(AppContext &context, QWidget *owner);

    // Opens with the focus in "Full name".
    void start();

    bool showsConfirmation() const;
    QLabel *signInName() const { return m_username; }
    QPushButton *addButton() const { return m_add; }

private:
    NewStaffDraft draft() const;
    void submit();
    void showForm();
    void showConfirmation(const NewStaffAnswer &added);
    void emptyForm();

    FormFields m_fields;
    Mutation<NewStaffRequest, NewStaffAnswer> *m_mutation;
    QWidget *m_form;
    QWidget *m_confirmation;
    QLineEdit *m_fullName;
    QLineEdit *m_email;
    PasswordInput *m_password;
    RoleChoice *m_role;
    QLabel *m_username;
    QPushButton *m_cancel;
    QPushButton *m_add;
    QPushButton *m_addAnother;
    QPushButton *m_done;
};

} // namespace tamrik
