#pragma once

#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "core/ui/formfields.h"
#include "core/ui/modaldialog.h"
#include "stock/goldoutform.h"
#include "stock/types.h"

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tamrik {

struct AppContext;
class GramsInput;
class MoneyInput;

// "Gold to …": records a delivery to the aggregator. While it is open it reads the stock on hand;
// once known, the weight's hint tells it and a heavier weight is refused at once. The account
// box shows the balance now and after the amount typed, in words. Each opening is a new dialog
// with empty fields; it deletes itself once closed.
class GoldOutDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoldOutDialog)

public:
    GoldOutDialog(AppContext &context, const Aggregator &aggregator, QWidget *owner);

    // Opens with the focus in "Weight".
    void start();

    GramsInput *weightInput() const { return m_weight; }
    MoneyInput *amountInput() const { return m_amount; }
    QPushButton *recordButton() const { return m_record; }
    QLabel *accountNow() const { return m_accountNow; }
    QLabel *accountAfter() const { return m_accountAfter; }
    QLabel *generalError() const { return m_general; }
    FormField *field(const QString &name) const { return m_fields.field(name); }
    // The stock on hand once read.
    std::optional<qint64> stockMg() const;

private:
    GoldOutDraft draft() const;
    void refresh();
    void record();

    AppContext &m_context;
    qint64 m_aggregatorId;
    qint64 m_balancePesewas;
    QString m_requestId;
    Read<StockOverview> m_stock;
    FormFields m_fields;
    Mutation<DeliveryRequest> *m_mutation = nullptr;
    QDateEdit *m_date;
    GramsInput *m_weight;
    MoneyInput *m_amount;
    QPlainTextEdit *m_notes;
    QLabel *m_general;
    QLabel *m_accountNow;
    QLabel *m_accountAfter;
    QPushButton *m_record;
    // The weight's message is the stock rule's, which goes as soon as the weight fits.
    bool m_showsStockRule = false;
};

} // namespace tamrik
