#pragma once

#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "core/ui/formfields.h"
#include "core/ui/modaldialog.h"
#include "customers/moneyform.h"
#include "customers/types.h"

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tamrik {

struct AppContext;
class Combobox;
class FormField;
class MoneyInput;

// Money to or from a customer: for the customer given, or for one chosen from the first 500 the
// server lists. Shows the account now and after the payment, and records it once through
// POST /parties/payments with a request identifier made for this opening. Each opening is a new
// dialog, which deletes itself once closed.
class MoneyDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MoneyDialog)

public:
    // No customer: the dialog offers the picker.
    MoneyDialog(AppContext &context, std::optional<Customer> customer, QWidget *owner);

    void start();

    const QString &requestId() const { return m_requestId; }
    const MoneyDraft &draft() const { return m_draft; }
    Combobox *customerPicker() const { return m_picker; }
    QPushButton *recordButton() const { return m_record; }
    QLabel *accountNow() const { return m_now; }
    QLabel *afterThis() const { return m_after; }

private:
    QWidget *buildDirection();
    std::optional<Customer> chosenCustomer() const;
    void fillPicker();
    void record();
    void refresh();

    AppContext &m_context;
    std::optional<Customer> m_given;
    QString m_requestId;
    MoneyDraft m_draft;
    FormFields m_fields;
    Read<CustomerPage> m_customers;
    Mutation<PaymentRequest> *m_mutation = nullptr;
    Combobox *m_picker = nullptr;
    FormField *m_pickerField = nullptr;
    QRadioButton *m_pay = nullptr;
    QRadioButton *m_receive = nullptr;
    MoneyInput *m_amount;
    QDateEdit *m_date;
    QComboBox *m_method;
    FormField *m_methodField;
    QPlainTextEdit *m_notes;
    QFrame *m_accountBox;
    QLabel *m_now;
    QLabel *m_after;
    QPushButton *m_record;
};

} // namespace tamrik
