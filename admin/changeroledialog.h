#pragma once

#include "admin/types.h"
#include "core/saving/mutation.h"
#include "core/ui/modaldialog.h"

class QPushButton;

namespace tamrik {

struct AppContext;
class FormField;
class RoleChoice;

// "Change …'s role" for one person: the choice starts at their role, and the button waits until
// another role is chosen. A refusal shows its message under the choice; the dialog deletes itself
// once closed.
class ChangeRoleDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangeRoleDialog)

public:
    ChangeRoleDialog(AppContext &context, const StaffUser &user, QWidget *owner);

    RoleChoice *choice() const { return m_choice; }
    FormField *field() const { return m_field; }
    QPushButton *changeButton() const { return m_change; }

private:
    void refresh();

    StaffUser m_user;
    Mutation<QString> *m_mutation;
    RoleChoice *m_choice;
    FormField *m_field;
    QPushButton *m_change;
};

} // namespace tamrik
