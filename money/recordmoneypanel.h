#pragma once

#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "core/ui/formfields.h"
#include "money/types.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tamrik {

struct AppContext;
class ChoiceToggle;
class Combobox;
class FormCard;
class MoneyInput;

// "Record money received": money an aggregator sent the company, which goes into the vault; how
// it arrived is written into the entry's note.
class RecordMoneyPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordMoneyPanel)

public:
    explicit RecordMoneyPanel(AppContext &context, QWidget *parent = nullptr);

    Combobox *aggregatorChoice() const { return m_aggregator; }
    ChoiceToggle *arrival() const { return m_arrival; }
    MoneyInput *amountField() const { return m_amount; }
    QLineEdit *noteField() const { return m_note; }
    QPushButton *recordButton() const { return m_record; }
    FormField *field(const QString &name) const { return m_fields.field(name); }

private:
    void fillChoice();
    void submit();
    void reset();

    FormCard *m_card;
    FormFields m_fields;
    Read<QList<AggregatorOption>> m_options;
    Mutation<FundingRequest> *m_funding = nullptr;
    QString m_requestId; // renewed after each recorded arrival
    Combobox *m_aggregator;
    ChoiceToggle *m_arrival;
    MoneyInput *m_amount;
    QLineEdit *m_note;
    QPushButton *m_record;
};

} // namespace tamrik
