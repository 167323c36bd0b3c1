/*
 * Builds the "Record an expense" dialog from a fresh ExpenseDraft dated today. It has a date
 * picker capped at today and enabled only with the Trade capability, two combo boxes filled from
 * label tables, two text fields and a money input. Each control is wrapped in a FormField and
 * registered with m_fields under a name. Typing re-validates the current draft; save() validates
 * again and runs a Mutation that posts the request, accepting on success and placing server errors
 * on the fields. The save button follows the mutation's busy state.
 */
#include "money/expensedialog.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/formats.h"
#include "core/roles.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Each item shows the label and carries the code as data. If the chosen code is not in the table,
// findData gives -1 and nothing is selected, so currentData later reads as an empty string.
QComboBox *choiceOf(const LabelTable &table, const QString &chosen, QWidget *parent)
{
    auto *choice = new QComboBox(parent);
    for (const auto &[code, label] : table)
        choice->addItem(label, code);
    choice->setCurrentIndex(choice->findData(chosen));
    return choice;
}

} // namespace

ExpenseDialog::ExpenseDialog(AppContext &context, QWidget *owner)
    : ModalDialog(owner)
{
    // The role may be absent; then the vault wording is used.
    const std::optional<Role> role = context.auth.currentRole();
    const bool mayPickDate = context.auth.may(Capability::Trade);
    const ExpenseDraft start = newExpenseDraft(today());
    // Taken once per dialog, so a retry after a failed save sends the same request id.
    m_requestId = start.requestId;

    setTitle(u"Record an expense"_s);
    auto *description = new QLabel(role && holdsMoney(*role)
                                       ? u"It is paid out of the money you are holding, and comes "
                                         u"off the Financial report's net profit."_s
                                       : u"It is paid out of the vault, and comes off the "
                                         u"Financial report's net profit."_s,
                                   this);
    description->setObjectName(u"expenseDialogDescription"_s);
    description->setWordWrap(true);
    setStyleProperty(description, "textRole", u"muted"_s);
    body()->addWidget(description);

    m_date = new QDateEdit(QDate::fromString(start.date, kDateFormat), this);
    m_date->setObjectName(u"expenseDate"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(kDateFormat);
    // The start date is also the maximum, so the picker cannot go past today.
    m_date->setMaximumDate(QDate::fromString(start.date, kDateFormat));
    m_date->setEnabled(mayPickDate);
    m_category = choiceOf(expenseCategoryLabels(), start.category, this);
    m_category->setObjectName(u"expenseCategory"_s);
    m_description = new QLineEdit(this);
    m_description->setObjectName(u"expenseDescription"_s);
    m_description->setPlaceholderText(u"e.g. Fuel for the Obuasi trip"_s);
    m_payee = new QLineEdit(this);
    m_payee->setObjectName(u"expensePayee"_s);
    m_payee->setPlaceholderText(u"e.g. Star Oil, ECG, the landlord"_s);
    m_amount = new MoneyInput(this);
    m_amount->setObjectName(u"expenseAmount"_s);
    m_method = choiceOf(paymentMethodLabels(), start.method, this);
    m_method->setObjectName(u"expenseMethod"_s);

    auto *grid = new QGridLayout;
    sizes::setSpacing(grid, Space::Large, Space::Medium);
    // Registers each FormField under its name so validation results and server errors can reach
    // it; the object name gets "Field" appended, e.g. "date" becomes "dateField".
    const auto place = [this, grid](const QString &name,
                                    const QString &label,
                                    QWidget *control,
                                    int row,
                                    int column,
                                    int span = 1) {
        auto *field = new FormField(label, control, this);
        field->setObjectName(name + u"Field"_s);
        m_fields.add(name, field);
        grid->addWidget(field, row, column, 1, span);
        return field;
    };
    FormField *dateField = place(u"date"_s, u"Date"_s, m_date, 0, 0);
    // Without Trade the date is disabled and fixed at today, and the hint says so.
    if (!mayPickDate)
        dateField->setHint(u"Today only"_s);
    place(u"category"_s, u"Category"_s, m_category, 0, 1);
    place(u"description"_s, u"What it was for"_s, m_description, 1, 0, 2);
    place(u"payee"_s, u"Paid to (optional)"_s, m_payee, 2, 0, 2);
    place(u"amountPesewas"_s, u"Amount"_s, m_amount, 3, 0);
    place(u"method"_s, u"Paid by"_s, m_method, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    body()->addLayout(grid);

    addButton(u"Cancel"_s, ButtonRole::Cancel)->setObjectName(u"expenseCancel"_s);
    m_save = addButton(u"Record expense"_s, ButtonRole::Primary);
    m_save->setObjectName(u"expenseSave"_s);
    connect(m_save, &QPushButton::clicked, this, &ExpenseDialog::save);
    // MoneyInput is cast up to QLineEdit so it shares the Return and re-validate wiring. The
    // combos and the date picker are not in this loop, so changing them shows no new errors until
    // the next edit or save.
    for (QLineEdit *edit : {m_description, m_payee, static_cast<QLineEdit *>(m_amount)}) {
        connect(edit, &QLineEdit::returnPressed, this, &ExpenseDialog::save);
        // textEdited fires only on user typing, not on programmatic setText, so re-validation
        // follows only the user's own edits.
        connect(edit, &QLineEdit::textEdited, this, [this] { m_fields.update(validate(draft())); });
    }

    ApiClient &api = context.api;
    // Success accepts the dialog, which closes it; an error keeps the dialog and the form, and
    // shows the server's field errors in place.
    m_mutation = new Mutation<ExpenseRequest>(
        context.cache,
        context.notices,
        [&api](const ExpenseRequest &request) { return api.expenses().create(request.toJson()); },
        {.successText = u"Expense recorded"_s,
         .onSuccess = [this](const Nothing &) { accept(); },
         .onError =
             [this](const std::exception_ptr &error) {
                 m_fields.showServerFields(error);
             }},
        this);
    // While the write runs, the save button shows "Saving…" through bindBusy.
    bindBusy(*m_mutation, m_save, u"Saving\u2026"_s);

    // The dialog stands on a backdrop of the window; both go once it has closed, so the next
    // opening starts from the defaults with a new request id.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
}

void ExpenseDialog::start()
{
    open();
    // Focus is set after open(), on the first field a user fills in.
    m_description->setFocus(Qt::PopupFocusReason);
}

ExpenseDraft ExpenseDialog::draft() const
{
    // Category and method are read from item data, so they are codes, not labels; the amount is
    // passed on as the raw typed text.
    return {.date = m_date->date().toString(kDateFormat),
            .category = m_category->currentData().toString(),
            .description = m_description->text(),
            .payee = m_payee->text(),
            .amount = m_amount->text(),
            .method = m_method->currentData().toString(),
            .requestId = m_requestId};
}

void ExpenseDialog::save()
{
    // A second Return or click while a save is in flight is ignored, so one draft is never posted
    // twice at once.
    if (m_mutation->pending())
        return;
    const ExpenseDraft current = draft();
    // check() shows the errors on the fields and stops the save when any rule fails.
    if (!m_fields.check(validate(current)))
        return;
    // The draft becomes the request, carrying the dialog's request id.
    m_mutation->run(expenseRequestOf(current));
}

} // namespace tamrik

#include "moc_expensedialog.cpp"
