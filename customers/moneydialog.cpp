/*
 * Builds and drives the dialog that records money paid to or received from one customer. Each
 * input writes its value into m_draft as it changes. refresh() then redraws the title, the picker
 * hint, the method label, the account box and the record button from the draft and the chosen
 * customer. Without a given customer, a read of the customer list fills the picker through
 * fillPicker. record() validates the draft and sends it through a Mutation tagged with the request
 * identifier made once in the constructor. Success accepts the dialog, and field errors from the
 * server are shown under their fields.
 */
#include "customers/moneydialog.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/formats.h"
#include "core/roles.h"
#include "core/saving/query.h"
#include "core/saving/requestid.h"
#include "core/ui/combobox.h"
#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "core/ui/sizes.h"
#include "customers/accountwords.h"
#include "customers/customerreads.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Fixed height of the notes box, applied through sizes::setFixedHeight.
constexpr int kPaymentNotesHeight = 52;
// The picker offers the first customers the server lists.
constexpr int kPickerPageSize = 500;

// A label marked with the muted textTone property, used for the account box captions.
QLabel *mutedText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("textTone", u"muted"_s);
    return label;
}

} // namespace

// The draft starts with the given customer's id, or none, and is dated today.
MoneyDialog::MoneyDialog(AppContext &context, std::optional<Customer> customer, QWidget *owner)
    : ModalDialog(owner)
    , m_context(context)
    , m_given(std::move(customer))
    , m_requestId(newRequestId())
    , m_draft(newMoneyDraft(m_given ? std::optional<qint64>(m_given->id) : std::nullopt, today()))
{
    // The explanation differs by whether the signed-in user has the Trade capability.
    auto *text = new QLabel(moneyDialogText(context.auth.may(Capability::Trade)), this);
    text->setObjectName(u"moneyText"_s);
    text->setWordWrap(true);
    text->setProperty("textTone", u"muted"_s);
    body()->addWidget(text);

    // The picker exists only without a given customer. Otherwise m_picker and m_pickerField stay
    // null, which fillPicker, refresh and start check.
    if (!m_given) {
        m_picker = new Combobox(this);
        m_picker->setObjectName(u"moneyCustomer"_s);
        m_picker->setPlaceholder(u"Loading\u2026"_s);
        m_picker->setEmptyText(kNoCustomersYet.toString());
        m_pickerField = new FormField(u"Customer"_s, m_picker, this);
        m_fields.add(u"partyId"_s, m_pickerField);
        body()->addWidget(m_pickerField);
        connect(m_picker, &Combobox::chosen, this, [this](const QString &value) {
            // The chosen value is the id text set in fillPicker; toLongLong gives 0 for anything
            // non-numeric.
            m_draft.partyId = value.toLongLong();
            refresh();
        });
        m_customers = customerreads::list(
            context.cache, context.api, QueryParams{{u"pageSize"_s, kPickerPageSize}}, this);
        // The picker is refilled each time the customer read's query changes.
        connect(m_customers.query(), &Query::changed, this, &MoneyDialog::fillPicker);
    }

    body()->addWidget(new FormField(kWhichWayLabel.toString(), buildDirection(), this));

    auto *row = new QHBoxLayout;
    sizes::setSpacing(row, Space::Medium);
    m_amount = new MoneyInput(this);
    m_amount->setObjectName(u"moneyAmount"_s);
    auto *amountField = new FormField(u"Amount"_s, m_amount, this);
    m_fields.add(u"amountPesewas"_s, amountField);
    // On each edit the amount is read again, becoming none while unreadable. Validation messages
    // are updated, and refresh keeps the button text and the after balance in step.
    connect(m_amount, &QLineEdit::textChanged, this, [this] {
        m_draft.amountPesewas = m_amount->pesewas();
        m_fields.update(validate(m_draft));
        refresh();
    });
    // Return in the amount field runs the same record() as the button, with the same guards.
    connect(m_amount, &QLineEdit::returnPressed, this, &MoneyDialog::record);
    row->addWidget(amountField, 1);

    m_date = new QDateEdit(this);
    m_date->setObjectName(u"moneyDate"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(kDateFormat);
    // Capping the date at today keeps future dates out of the calendar.
    m_date->setMaximumDate(QDate::fromString(today(), kDateFormat));
    m_date->setDate(QDate::fromString(m_draft.date, kDateFormat));
    auto *dateField = new FormField(u"Date"_s, m_date, this);
    m_fields.add(u"date"_s, dateField);
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) {
        m_draft.date = date.toString(kDateFormat);
        // The date is revalidated without a refresh, since nothing that refresh shows depends on
        // it.
        m_fields.update(validate(m_draft));
    });
    row->addWidget(dateField, 1);
    body()->addLayout(row);

    m_method = new QComboBox(this);
    m_method->setObjectName(u"moneyMethod"_s);
    // Each item's data holds the method value. Only activated, a user's choice, copies it into the
    // draft.
    for (const LabelOption &option : labelOptions(paymentMethodLabels()))
        m_method->addItem(option.label, option.value);
    m_methodField = new FormField(methodFieldLabel(m_draft.direction), m_method, this);
    m_fields.add(u"method"_s, m_methodField);
    connect(m_method, &QComboBox::activated, this, [this](int index) {
        m_draft.method = m_method->itemData(index).toString();
    });
    body()->addWidget(m_methodField);

    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(u"moneyNotes"_s);
    m_notes->setTabChangesFocus(true);
    sizes::setFixedHeight(m_notes, kPaymentNotesHeight);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        // Notes are kept as typed; requestOf trims them when building the request.
        m_draft.notes = m_notes->toPlainText();
    });
    auto *notesField = new FormField(u"Notes"_s, m_notes, this);
    m_fields.add(u"notes"_s, notesField);
    body()->addWidget(notesField);

    // The account box is hidden by refresh until a customer is known.
    m_accountBox = new QFrame(this);
    m_accountBox->setObjectName(u"accountBox"_s);
    m_accountBox->setProperty("mutedBox", true);
    auto *grid = new QGridLayout(m_accountBox);
    sizes::setMargins(grid, Space::Medium);
    sizes::setSpacing(grid, Space::Large, Space::Tight);
    m_now = new QLabel(m_accountBox);
    m_now->setObjectName(u"accountNow"_s);
    m_now->setProperty("weight", u"semibold"_s);
    m_after = new QLabel(m_accountBox);
    m_after->setObjectName(u"afterThis"_s);
    m_after->setProperty("weight", u"semibold"_s);
    grid->addWidget(mutedText(kAccountNowLabel.toString(), m_accountBox), 0, 0);
    grid->addWidget(m_now, 0, 1, Qt::AlignRight);
    grid->addWidget(mutedText(kAfterThisLabel.toString(), m_accountBox), 1, 0);
    grid->addWidget(m_after, 1, 1, Qt::AlignRight);
    body()->addWidget(m_accountBox);

    addButton(u"Cancel"_s, ButtonRole::Cancel)->setObjectName(u"moneyCancel"_s);
    // Created with no text; refresh sets it from the direction and amount.
    m_record = addButton(QString(), ButtonRole::Primary);
    m_record->setObjectName(u"moneyRecord"_s);
    connect(m_record, &QPushButton::clicked, this, &MoneyDialog::record);

    // Running the mutation posts the request's JSON through the parties API. Success shows the
    // notice and accepts the dialog, and an error hands the server's field messages to the form
    // fields.
    m_mutation = new Mutation<PaymentRequest>(
        context.cache,
        context.notices,
        [&api = context.api](const PaymentRequest &request) {
            return api.parties().pay(request.toJson());
        },
        {.successText = kRecordedNotice.toString(),
         .onSuccess = [this](const Nothing &) { accept(); },
         .onError =
             [this](const std::exception_ptr &error) {
                 m_fields.showServerFields(error);
             }},
        this);
    // While a request is pending, refresh shows the recording label and disables the button.
    connect(m_mutation, &ApiMutation::pendingChanged, this, &MoneyDialog::refresh);

    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
    // fillPicker returns at once when a customer was given, so the explicit refresh also covers
    // that case. Every widget refresh touches exists by this point.
    fillPicker();
    refresh();
}

// Pay is checked first, matching the draft's default ToCustomer direction.
QWidget *MoneyDialog::buildDirection()
{
    auto *choice = new QWidget(this);
    auto *layout = new QHBoxLayout(choice);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Large);
    m_pay = new QRadioButton(kPayTheCustomer.toString(), choice);
    m_pay->setObjectName(u"payTheCustomer"_s);
    m_pay->setChecked(true);
    m_receive = new QRadioButton(kCustomerPaysUs.toString(), choice);
    m_receive->setObjectName(u"customerPaysUs"_s);
    auto *group = new QButtonGroup(choice);
    group->addButton(m_pay);
    group->addButton(m_receive);
    layout->addWidget(m_pay);
    layout->addWidget(m_receive);
    layout->addStretch(1);
    // buttonToggled fires for the button turning off as well as the one turning on; ignoring the
    // unchecked call updates the draft once per switch.
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool checked) {
        if (!checked)
            return;
        m_draft.direction
            = m_receive->isChecked() ? MoneyDirection::FromCustomer : MoneyDirection::ToCustomer;
        refresh();
    });
    return choice;
}

// Opens the dialog, then focuses the first thing to fill in: the picker when there is one, else
// the amount.
void MoneyDialog::start()
{
    open();
    if (m_picker)
        m_picker->setFocus(Qt::PopupFocusReason);
    else
        m_amount->setFocus(Qt::PopupFocusReason);
}

std::optional<Customer> MoneyDialog::chosenCustomer() const
{
    // A given customer always wins. Otherwise the chosen id is looked up in the loaded list, so
    // the result is none while it loads or if the id is absent.
    if (m_given)
        return m_given;
    if (!m_draft.partyId)
        return std::nullopt;
    for (const Customer &customer : m_customers.valueOrEmpty().items) {
        if (customer.id == *m_draft.partyId)
            return customer;
    }
    return std::nullopt;
}

void MoneyDialog::fillPicker()
{
    if (!m_picker)
        return;
    QList<ComboOption> options;
    for (const Customer &customer : m_customers.valueOrEmpty().items)
        options.append({QString::number(customer.id), customer.name, customer.phone});
    m_picker->setOptions(options);
    // The placeholder stays "Loading…" until the read has data.
    m_picker->setPlaceholder(m_customers->hasData() ? u"Search customers"_s : u"Loading\u2026"_s);
    refresh();
}

void MoneyDialog::record()
{
    // Nothing is sent while a request is pending, so a double press sends once. check shows any
    // validation messages. Every retry of one opening reuses m_requestId.
    if (m_mutation->pending() || !m_fields.check(validate(m_draft)) || !canRecord(m_draft))
        return;
    m_mutation->run(requestOf(m_draft, m_requestId));
}

void MoneyDialog::refresh()
{
    const std::optional<Customer> customer = chosenCustomer();
    // With no customer yet, the title falls back to the general one.
    setTitle(moneyDialogTitle(customer ? customer->name : QString()));
    if (m_pickerField)
        m_pickerField->setHint(customer ? balanceInWords(customer->balancePesewas) : QString());
    m_methodField->setLabel(methodFieldLabel(m_draft.direction));
    m_accountBox->setVisible(customer.has_value());
    if (customer) {
        m_now->setText(balanceInWords(customer->balancePesewas));
        // With no amount typed, 0 is used, so the after balance equals the current one.
        m_after->setText(balanceInWords(balanceAfter(
            customer->balancePesewas, m_draft.direction, m_draft.amountPesewas.value_or(0))));
    }
    // m_mutation starts out null and is made partway through the constructor, hence the check.
    const bool pending = m_mutation && m_mutation->pending();
    m_record->setText(pending ? kRecordingLabel.toString()
                              : recordButtonText(m_draft.direction, m_draft.amountPesewas));
    // Disabled also while canRecord fails, that is, with no customer chosen or no positive amount.
    // The other validation messages do not disable the button.
    m_record->setEnabled(!pending && canRecord(m_draft));
}

} // namespace tamrik

#include "moc_moneydialog.cpp"
