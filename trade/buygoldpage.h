#pragma once

#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "core/types.h"
#include "core/ui/confirmdialog.h"
#include "trade/buygoldform.h"
#include "trade/types.h"

#include <QPointer>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tamrik {

class ChoiceToggle;
class Combobox;
class FormField;
class FormFields;
class GramsInput;
class MoneyInput;
class RecentPurchasesPanel;
class WorkingPanelView;

// The counter's screen for buying a lot of gold: the form, the live working beside it, the
// confirmation in words, and the last purchases below.
class BuyGoldPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BuyGoldPage)

public:
    BuyGoldPage(AppContext &context, const RouteMatch &match, QWidget *parent = nullptr);
    ~BuyGoldPage() override;

    const BuyGoldDraft &draft() const { return m_draft; }
    ConfirmDialog *confirmation() const { return m_confirm; }

private:
    QWidget *buildForm(QWidget *parent);
    QWidget *buildWorking(QWidget *parent);
    qint64 settingsPrice() const;
    QString customerName() const;
    void fillCustomers();
    void showDraft();
    // Redraws everything from the draft; followRules also redraws the messages of the form's
    // rules once it has been checked.
    void refresh(bool followRules = true);
    void record();
    void confirmed();
    void failed(const std::exception_ptr &error);
    void followAddress();

    BuyGoldDraft m_draft;
    QString m_partyQuery;
    // Set while the page itself writes into a field, so only the user's edits reach the draft.
    bool m_writing = false;
    std::optional<BuyGoldDraft> m_pending;

    Read<Settings> m_settings;
    Read<QList<PartyOption>> m_parties;
    Mutation<PurchaseRequest, Purchase> *m_save;
    std::unique_ptr<FormFields> m_fields;

    QLabel *m_missingPrice = nullptr;
    Combobox *m_customer = nullptr;
    QDateEdit *m_date = nullptr;
    ChoiceToggle *m_form = nullptr;
    GramsInput *m_top = nullptr;
    GramsInput *m_bottom = nullptr;
    GramsInput *m_weight = nullptr;
    MoneyInput *m_rate = nullptr;
    ChoiceToggle *m_mode = nullptr;
    MoneyInput *m_payNow = nullptr;
    QComboBox *m_method = nullptr;
    QLineEdit *m_notes = nullptr;
    FormField *m_topField = nullptr;
    FormField *m_bottomField = nullptr;
    FormField *m_weightField = nullptr;
    FormField *m_rateField = nullptr;
    FormField *m_modeField = nullptr;
    FormField *m_payNowField = nullptr;
    FormField *m_methodField = nullptr;
    WorkingPanelView *m_working = nullptr;
    QPushButton *m_record = nullptr;
    RecentPurchasesPanel *m_recent = nullptr;
    QPointer<ConfirmDialog> m_confirm;
};

} // namespace tamrik
