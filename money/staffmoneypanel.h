#pragma once

#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "core/ui/formfields.h"
#include "money/formcard.h"
#include "money/types.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tamrik {

struct AppContext;
class ChoiceToggle;
class MoneyInput;

// "Money with staff": gives a staff member money out of the vault or takes it back, with a
// preview of what they hold and would hold after the move; a take-back that would leave less than
// nothing cannot be sent.
class StaffMoneyPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffMoneyPanel)

public:
    explicit StaffMoneyPanel(AppContext &context, QWidget *parent = nullptr);

    ChoiceToggle *direction() const { return m_direction; }
    QComboBox *staffChoice() const { return m_staff; }
    MoneyInput *amountField() const { return m_amount; }
    QLineEdit *noteField() const { return m_note; }
    QPushButton *recordButton() const { return m_record; }
    QWidget *preview() const { return m_preview; }
    QLabel *holdsText() const { return m_holds; }
    QLabel *afterText() const { return m_after; }
    FormField *field(const QString &name) const { return m_fields.field(name); }

private:
    std::optional<StaffHolding> chosen() const;
    void fillChoice();
    void refresh();
    void submit();
    void reset();

    FormCard *m_card;
    FormFields m_fields;
    Read<QList<StaffHolding>> m_holdings;
    Mutation<StaffMoneyRequest> *m_move;
    QString m_requestId; // renewed after each recorded move
    ChoiceToggle *m_direction;
    QComboBox *m_staff;
    MoneyInput *m_amount;
    QLineEdit *m_note;
    QWidget *m_preview;
    QLabel *m_holdsLabel;
    QLabel *m_holds;
    QLabel *m_after;
    QPushButton *m_record;
};

} // namespace tamrik
