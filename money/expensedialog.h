#pragma once

#include "core/saving/mutation.h"
#include "core/ui/formfields.h"
#include "core/ui/modaldialog.h"
#include "money/expenseform.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace tamrik {

struct AppContext;
class MoneyInput;

// "Record an expense": the six fields with their rules and the save through POST /expenses. Each
// opening is a new dialog with a fresh form and request id; a failed save keeps both, so trying
// again sends the same request id. The dialog deletes itself once closed.
class ExpenseDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpenseDialog)

public:
    ExpenseDialog(AppContext &context, QWidget *owner);

    // Opens with the focus in "What it was for".
    void start();

    QPushButton *saveButton() const { return m_save; }
    const FormFields &fields() const { return m_fields; }
    QString requestId() const { return m_requestId; }

private:
    ExpenseDraft draft() const;
    void save();

    QString m_requestId;
    FormFields m_fields;
    Mutation<ExpenseRequest> *m_mutation;
    QDateEdit *m_date;
    QComboBox *m_category;
    QLineEdit *m_description;
    QLineEdit *m_payee;
    MoneyInput *m_amount;
    QComboBox *m_method;
    QPushButton *m_save;
};

} // namespace tamrik
