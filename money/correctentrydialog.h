#pragma once

#include "core/saving/mutation.h"
#include "core/ui/formfields.h"
#include "core/ui/modaldialog.h"
#include "money/types.h"

class QLineEdit;
class QPushButton;

namespace tamrik {

class MoneyInput;

// "Correct this entry": the entry's summary, the correct amount (filled with the entry's size)
// and what was wrong; sends the amendment of the entry's group through the register's write, which
// closes the dialog once it has succeeded. Each opening is a new dialog that deletes itself once
// closed.
class CorrectEntryDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CorrectEntryDialog)

public:
    CorrectEntryDialog(const LedgerEntry &entry, Mutation<AmendRequest> &amend, QWidget *owner);

    // Opens with the focus in the amount.
    void start();

    MoneyInput *amountField() const { return m_amount; }
    QLineEdit *reasonField() const { return m_reason; }
    QPushButton *recordButton() const { return m_record; }
    FormField *field(const QString &name) const { return m_fields.field(name); }

private:
    void submit();

    LedgerEntry m_entry;
    Mutation<AmendRequest> &m_amend;
    QString m_requestId;
    FormFields m_fields;
    MoneyInput *m_amount;
    QLineEdit *m_reason;
    QPushButton *m_record;
};

} // namespace tamrik
