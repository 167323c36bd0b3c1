#pragma once

#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "core/types.h"
#include "core/ui/formfields.h"
#include "core/ui/modaldialog.h"
#include "customers/customerform.h"
#include "customers/types.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tamrik {

struct AppContext;

// "New customer" or "Edit details": the six fields with their rules, the duplicate check of a new
// customer against the customer options, and the save through POST or PUT. Each opening is a new
// dialog, so an alert shown before is gone; the dialog deletes itself once closed.
class CustomerDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerDialog)

public:
    // No customer: a new one.
    CustomerDialog(AppContext &context, std::optional<Customer> customer, QWidget *owner);

    // Opens with the focus in "Name".
    void start();

    QLabel *duplicateAlert() const { return m_alert; }
    QPushButton *saveButton() const { return m_save; }

signals:
    void saved(const tamrik::Customer &customer);

private:
    CustomerDraft draft() const;
    QStringList optionNames() const;
    void save();
    void showAlert(const QStringList &similarNames);

    AppContext &m_context;
    std::optional<Customer> m_customer;
    CustomerSaveState m_state;
    // "Save" was pressed before the customer options had arrived; it goes on once they have.
    bool m_saveWhenOptionsArrive = false;
    FormFields m_fields;
    Read<QList<PartyOption>> m_options;
    Mutation<CustomerRequest, Customer> *m_mutation = nullptr;
    QLineEdit *m_name;
    QLineEdit *m_phone;
    QLineEdit *m_email;
    QLineEdit *m_location;
    QLineEdit *m_idNumber;
    QPlainTextEdit *m_notes;
    QLabel *m_alert;
    QPushButton *m_save;
};

} // namespace tamrik
