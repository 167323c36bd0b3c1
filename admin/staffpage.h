#pragma once

#include "admin/staffrules.h"
#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"

#include <QPointer>

namespace tamrik {

template<class Row>
class ColumnModel;
class ConfirmDialog;
class DataTable;
class ModalDialog;
class StaffRowButtons;
class StatCard;

// The staff screen (/staff): everyone with an account, with the cards of people and active
// administrators, and the dialogs that add people, change their role, reset their password,
// deactivate or reactivate them and remove them.
class StaffPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffPage)

public:
    StaffPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    StatCard *peopleCard() const { return m_people; }
    StatCard *adminsCard() const { return m_admins; }
    DataTable *table() const { return m_table; }
    const QList<StaffUser> &listed() const;
    // The buttons of a listed row.
    StaffRowButtons *rowButtons(int row) const;
    // The dialog open now, if any: add, change role, reset password, or a confirmation.
    ModalDialog *dialog() const;

    void openAddStaff();

private:
    bool dialogOpen() const;
    void refresh();
    void showRowButtons();
    void refreshActivationButtons();
    void openChangeRole(const StaffUser &user);
    void openResetPassword(const StaffUser &user);
    void askRemove(const StaffUser &user);
    void toggleActive(const StaffUser &user);
    ConfirmDialog *openConfirmation(const QString &title,
                                    const QString &text,
                                    const QString &confirmLabel,
                                    ApiMutation &mutation);

    qint64 m_signedInId = 0;
    Read<QList<StaffUser>> m_users;
    Read<QList<StaffHolding>> m_holdings;
    StatCard *m_people;
    StatCard *m_admins;
    DataTable *m_table;
    ColumnModel<StaffUser> *m_model;
    Mutation<ActiveChange> *m_activation;
    Mutation<StaffUser, RemovalAnswer> *m_removal;
    QPointer<ModalDialog> m_dialog;
};

} // namespace tamrik
