#pragma once

#include "core/saving/mutation.h"
#include "core/ui/formfields.h"
#include "core/ui/modaldialog.h"
#include "stock/aggregatorform.h"
#include "stock/types.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tamrik {

struct AppContext;

// "New aggregator" or "Edit details": the six fields with their rules and the save through POST
// or PUT, with the server's field messages beside the fields. The dialog deletes itself once
// closed.
class AggregatorDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AggregatorDialog)

public:
    // No aggregator: a new one.
    AggregatorDialog(AppContext &context, std::optional<Aggregator> aggregator, QWidget *owner);

    // Opens with the focus in "Name".
    void start();

    QPushButton *saveButton() const { return m_save; }

private:
    AggregatorDraft draft() const;
    void save();

    FormFields m_fields;
    Mutation<AggregatorRequest, Aggregator> *m_mutation = nullptr;
    QLineEdit *m_name;
    QLineEdit *m_contactPerson;
    QLineEdit *m_phone;
    QLineEdit *m_email;
    QLineEdit *m_location;
    QPlainTextEdit *m_notes;
    QPushButton *m_save;
};

} // namespace tamrik
