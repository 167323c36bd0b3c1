/*
 * Runs the counter's gold-buying screen around one BuyGoldDraft. Each field handler writes the
 * user's edit into the draft and calls refresh(), which rebuilds the derived field texts, hints,
 * visibility, working panel and record button from the draft and the settings price. showDraft()
 * goes the other way, pushing the draft into the widgets while m_writing is set so their change
 * signals are not fed back. Recording runs record(), then the confirmation dialog, then
 * confirmed(), then m_save; m_pending holds the copy of the draft that was confirmed. Success
 * opens the receipt, failure maps the server's field errors onto the form, and a new "party" in
 * the address resets the draft.
 */
#include "trade/buygoldpage.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/corereads.h"
#include "core/formats.h"
#include "core/roles.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/session/companyunits.h"
#include "core/ui/choicetoggle.h"
#include "core/ui/combobox.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/formfield.h"
#include "core/ui/formfields.h"
#include "core/ui/gramsinput.h"
#include "core/ui/moneyinput.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "trade/holdopen.h"
#include "trade/recentpurchasespanel.h"
#include "trade/tradereads.h"
#include "trade/workingpanelview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Gives the toggle value for each mode. Later breaks out of the switch to the shared return, so
// Later, and any value outside the three cases, gives "later".
QString modeCode(PaymentMode mode)
{
    switch (mode) {
    case PaymentMode::Full:
        return u"full"_s;
    case PaymentMode::Part:
        return u"part"_s;
    case PaymentMode::Later:
        break;
    }
    return u"later"_s;
}

// Reverses modeCode: "part" gives Part, "later" gives Later, and any other text, including an
// empty one, falls back to Full.
PaymentMode modeOf(const QString &code)
{
    if (code == u"part"_s)
        return PaymentMode::Part;
    return code == u"later"_s ? PaymentMode::Later : PaymentMode::Full;
}

// Writes text into a field only when it differs, so the caret stays where the user left it.
void writeText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// Makes a plain frame carrying the dynamic property "card", so it can be styled as a card.
QFrame *card(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setProperty("card", true);
    return frame;
}

} // namespace

BuyGoldPage::BuyGoldPage(AppContext &context, const RouteMatch &match, QWidget *parent)
    : Page(context, match, parent)
    , m_partyQuery(location().queryValue(u"party"_s))
    , m_settings(corereads::settings(context.cache, context.api, this))
    , m_parties(corereads::partyOptions(context.cache, context.api, this))
    , m_fields(std::make_unique<FormFields>())
{
    // Seeds the draft from the address's party and today's date. m_partyQuery keeps that value so
    // followAddress only acts when the party really changes.
    m_draft = newBuyGoldDraft(m_partyQuery, today());
    ApiClient &api = context.api;
    // The save posts the request's JSON. On success it navigates to the new purchase's receipt by
    // its id, and any error goes to failed().
    m_save = new Mutation<PurchaseRequest, Purchase>(
        context.cache,
        context.notices,
        [&api](const PurchaseRequest &request) { return api.purchases().create(request.toJson()); },
        {kPurchasedNotice.toString(),
         [this](const Purchase &created) {
             this->context().router.navigate(u"/buy-gold/%1/receipt"_s.arg(created.id));
         },
         [this](const std::exception_ptr &error) {
             failed(error);
         }},
        this);
    // m_confirm is a QPointer, so a dialog that is already gone is skipped. refresh(false)
    // relabels and enables the record button for the new pending state.
    connect(m_save, &ApiMutation::pendingChanged, this, [this](bool pending) {
        if (m_confirm)
            m_confirm->setPending(pending);
        // The record button only: a refusal's field messages stay until the next edit.
        refresh(false);
    });

    PageLayout page(this, PageSpacing::Form);
    QWidget *content = page.content();
    page.addHeader(u"Buy gold"_s, kBuyGoldRule.toString());

    m_missingPrice = new QLabel(content);
    m_missingPrice->setObjectName(u"missingPrice"_s);
    m_missingPrice->setWordWrap(true);
    m_missingPrice->setProperty("banner", u"warning"_s);
    page.addSection(m_missingPrice);

    auto *columns = new QHBoxLayout;
    sizes::setSpacing(columns, Space::Larger);
    // Stretch factors 3 and 2 give the form three fifths of the row and the working column two
    // fifths.
    columns->addWidget(buildForm(content), 3);
    columns->addWidget(buildWorking(content), 2);
    page.addSection(columns);

    m_recent = new RecentPurchasesPanel(context, content);
    page.addSection(m_recent);

    // A new settings price can change the rate text and the figures, so the page redraws. A new
    // party list refills the combobox, and a change of address may reset the draft.
    connect(m_settings.query(), &Query::changed, this, [this] { refresh(); });
    connect(m_parties.query(), &Query::changed, this, &BuyGoldPage::fillCustomers);
    connect(this, &Page::locationChanged, this, &BuyGoldPage::followAddress);

    // The customer options must exist before showDraft sets the draft's party, or setValue would
    // find no matching entry. The final refresh then redraws from the shown draft.
    fillCustomers();
    showDraft();
    refresh();
    setFocusProxy(m_customer);
}

BuyGoldPage::~BuyGoldPage() = default;

QWidget *BuyGoldPage::buildForm(QWidget *parent)
{
    QFrame *box = card(parent);
    auto *grid = new QGridLayout(box);
    sizes::setMargins(grid, Space::Card, Space::Larger, Space::Card, Space::Larger);
    sizes::setSpacing(grid, Space::Large, Space::Medium);

    m_customer = new Combobox(box);
    m_customer->setObjectName(u"customer"_s);
    m_customer->setPlaceholder(kCustomerPlaceholder.toString());
    m_customer->setEmptyText(kNoCustomers.toString());
    auto *customerField = new FormField(u"Customer"_s, m_customer, box);
    connect(m_customer, &Combobox::chosen, this, [this](const QString &value) {
        m_draft.partyId = value;
        refresh();
    });

    m_date = new QDateEdit(box);
    m_date->setObjectName(u"date"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(kDateFormat);
    // Caps the picker at today, so a purchase cannot be dated in the future.
    m_date->setMaximumDate(QDate::fromString(today(), kDateFormat));
    auto *dateField = new FormField(u"Date"_s, m_date, box);
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate date) {
        // showDraft sets the date itself, and this guard keeps that write from being copied back
        // into the draft.
        if (m_writing)
            return;
        m_draft.date = date.toString(kDateFormat);
        refresh();
    });

    m_form
        = new ChoiceToggle({{u"refined"_s, u"Refined"_s}, {u"unrefined"_s, u"Unrefined"_s}}, box);
    m_form->setObjectName(u"goldForm"_s);
    auto *formField = new FormField(u"Gold"_s, m_form, box);
    connect(m_form, &ChoiceToggle::chosen, this, [this](const QString &value) {
        // Any value other than "unrefined" counts as refined.
        m_draft.form = value == u"unrefined"_s ? GoldForm::Unrefined : GoldForm::Refined;
        refresh();
    });

    // Builds one grams input and its field for the draft member it is given. input and field are
    // references to pointers, so the page's own members end up holding the new widgets. The same
    // code serves top, bottom and weight.
    const auto grams = [this, box](GramsInput *&input,
                                   FormField *&field,
                                   const QString &name,
                                   const QString &label,
                                   const QString &hint,
                                   QString BuyGoldDraft::*member) {
        input = new GramsInput(box);
        input->setObjectName(name);
        field = new FormField(label, input, box);
        field->setHint(hint);
        connect(input, &QLineEdit::textChanged, this, [this, member](const QString &text) {
            if (m_writing)
                return;
            // Writes through the pointer-to-member. For example, &BuyGoldDraft::top makes this
            // assign m_draft.top.
            m_draft.*member = text;
            refresh();
        });
        connect(input, &QLineEdit::returnPressed, this, [this] {
            // m_record is built in buildWorking after the form. This runs only on a key press, by
            // which time the button exists, and Enter records only when the button is enabled.
            if (m_record->isEnabled())
                record();
        });
    };
    grams(m_top, m_topField, u"top"_s, u"Top"_s, u"Larger reading"_s, &BuyGoldDraft::top);
    grams(m_bottom,
          m_bottomField,
          u"bottom"_s,
          u"Bottom"_s,
          u"Smaller reading"_s,
          &BuyGoldDraft::bottom);
    grams(m_weight,
          m_weightField,
          u"weight"_s,
          u"Weight"_s,
          u"What the customer supplied"_s,
          &BuyGoldDraft::weight);

    m_rate = new MoneyInput(box);
    m_rate->setObjectName(u"rate"_s);
    m_rateField = new FormField(u"Gold Board price"_s, m_rate, box);
    connect(m_rate, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_writing)
            return;
        // Goes through typeRate instead of a plain assignment. The draft's rateChanged decides
        // whether refresh keeps filling this field from the settings price or showDraft restores
        // the typed text.
        typeRate(m_draft, text);
        refresh();
    });

    // The values come from modeCode, so modeOf turns each chosen value back into the same mode.
    m_mode
        = new ChoiceToggle({{modeCode(PaymentMode::Full), paymentModeLabel(PaymentMode::Full)},
                            {modeCode(PaymentMode::Part), paymentModeLabel(PaymentMode::Part)},
                            {modeCode(PaymentMode::Later), paymentModeLabel(PaymentMode::Later)}},
                           box);
    m_mode->setObjectName(u"paymentMode"_s);
    m_modeField = new FormField(u"Payment"_s, m_mode, box);
    connect(m_mode, &ChoiceToggle::chosen, this, [this](const QString &value) {
        // Runs refresh before taking focus, because the pay-now field only becomes visible there,
        // and Qt gives no focus to a hidden widget.
        choosePaymentMode(m_draft, modeOf(value));
        refresh();
        if (m_draft.mode == PaymentMode::Part)
            m_payNow->setFocus(Qt::OtherFocusReason);
    });

    m_payNow = new MoneyInput(box);
    m_payNow->setObjectName(u"payNow"_s);
    m_payNowField = new FormField(u"Paying now"_s, m_payNow, box);
    connect(m_payNow, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Typed amounts count only in Part mode. In the other modes refresh writes a derived
        // amount into this field.
        if (m_writing || m_draft.mode != PaymentMode::Part)
            return;
        m_draft.payNow = text;
        refresh();
    });

    m_method = new QComboBox(box);
    m_method->setObjectName(u"method"_s);
    for (const auto &[code, label] : paymentMethodLabels())
        m_method->addItem(label, code);
    m_methodField = new FormField(u"Paid by"_s, m_method, box);
    connect(m_method, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means nothing is selected. That happens when showDraft's findData finds
        // no matching method.
        if (m_writing || index < 0)
            return;
        m_draft.method = m_method->itemData(index).toString();
        refresh();
    });

    m_notes = new QLineEdit(box);
    m_notes->setObjectName(u"notes"_s);
    m_notes->setPlaceholderText(u"Optional"_s);
    auto *notesField = new FormField(u"Notes"_s, m_notes, box);
    connect(m_notes, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Notes change no figure, so the draft takes the text without a redraw.
        if (!m_writing)
            m_draft.notes = text;
    });

    for (QLineEdit *edit :
         {static_cast<QLineEdit *>(m_rate), static_cast<QLineEdit *>(m_payNow), m_notes}) {
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (m_record->isEnabled())
                record();
        });
    }

    grid->addWidget(customerField, 0, 0, 1, 2);
    grid->addWidget(dateField, 1, 0);
    grid->addWidget(formField, 1, 1);
    grid->addWidget(m_topField, 2, 0);
    grid->addWidget(m_bottomField, 2, 1);
    grid->addWidget(m_weightField, 3, 0, 1, 2);
    grid->addWidget(m_rateField, 4, 0, 1, 2);
    grid->addWidget(m_modeField, 5, 0, 1, 2);
    grid->addWidget(m_payNowField, 6, 0, 1, 2);
    grid->addWidget(m_methodField, 7, 0);
    grid->addWidget(notesField, 7, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The empty stretch row below the last field keeps the fields packed at the top of the card.
    grid->setRowStretch(8, 1);

    // These keys are the names that validation and server errors use. Mode, pay-now and method are
    // not registered, so refresh sets their hints and errors directly.
    m_fields->add(u"partyId"_s, customerField);
    m_fields->add(u"date"_s, dateField);
    m_fields->add(u"top"_s, m_topField);
    m_fields->add(u"bottom"_s, m_bottomField);
    m_fields->add(u"weight"_s, m_weightField);
    m_fields->add(u"rate"_s, m_rateField);
    m_fields->add(u"notes"_s, notesField);
    return box;
}

QWidget *BuyGoldPage::buildWorking(QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Medium);
    m_working = new WorkingPanelView(column);
    layout->addWidget(m_working);
    m_record = new QPushButton(column);
    m_record->setObjectName(u"record"_s);
    m_record->setProperty("variant", u"primary"_s);
    sizes::setMinimumHeight(m_record, Extent::BigButton);
    connect(m_record, &QPushButton::clicked, this, &BuyGoldPage::record);
    layout->addWidget(m_record);
    layout->addStretch();
    return column;
}

// Gives 0 both while the settings are still loading and when no Gold Board price is set.
qint64 BuyGoldPage::settingsPrice() const
{
    const std::optional<Settings> settings = m_settings.value();
    return settings ? settings->goldBoardPricePesewas.value_or(0) : 0;
}

// Matches the draft's party id against each option's id as text, for example "12" against id 12.
// Returns an empty name when nothing matches or the list is not loaded.
QString BuyGoldPage::customerName() const
{
    for (const PartyOption &option : m_parties.valueOrEmpty()) {
        if (QString::number(option.id) == m_draft.partyId)
            return option.name;
    }
    return {};
}

void BuyGoldPage::fillCustomers()
{
    QList<ComboOption> options;
    for (const PartyOption &option : m_parties.valueOrEmpty())
        options.append({QString::number(option.id), option.name, option.phone});
    m_customer->setOptions(options);
    // Replacing the options can drop the selection, so the draft's party is applied again. A party
    // taken from the address then shows as soon as the list arrives.
    m_customer->setValue(m_draft.partyId);
    refresh();
}

void BuyGoldPage::showDraft()
{
    // The rollback restores m_writing however this method exits.
    const QScopedValueRollback writing(m_writing, true);
    m_customer->setValue(m_draft.partyId);
    m_date->setDate(QDate::fromString(m_draft.date, kDateFormat));
    m_form->setValue(m_draft.form == GoldForm::Refined ? u"refined"_s : u"unrefined"_s);
    writeText(m_top, m_draft.top);
    writeText(m_bottom, m_draft.bottom);
    writeText(m_weight, m_draft.weight);
    // An untouched rate is left for refresh to fill from the settings price.
    if (m_draft.rateChanged)
        writeText(m_rate, m_draft.rate);
    m_mode->setValue(modeCode(m_draft.mode));
    m_method->setCurrentIndex(m_method->findData(m_draft.method));
    writeText(m_notes, m_draft.notes);
}

void BuyGoldPage::refresh(bool followRules)
{
    const qint64 price = settingsPrice();
    const QString customer = customerName();
    const BuyGoldFigures figures = figuresOf(m_draft, price);
    {
        // These derived texts are written under m_writing so the fields' own textChanged handlers
        // do not feed them back into the draft.
        const QScopedValueRollback writing(m_writing, true);
        if (!m_draft.rateChanged)
            writeText(m_rate, rateFieldText(m_draft, price));
        // The pay-now text follows the computed value, given here as figures.valuePesewas.
        writeText(m_payNow, payNowFieldText(m_draft, figures.valuePesewas));
    }

    const QString warning = missingPriceWarning(price, context().auth.may(Capability::Settings));
    m_missingPrice->setText(warning);
    m_missingPrice->setVisible(!warning.isEmpty());
    m_rateField->setHint(rateHint(m_draft, price));

    // Refined gold is entered as top and bottom readings, and unrefined gold as a single weight.
    const bool refined = m_draft.form == GoldForm::Refined;
    m_topField->setVisible(refined);
    m_bottomField->setVisible(refined);
    m_weightField->setVisible(!refined);

    m_modeField->setHint(paymentModeHint(m_draft.mode, customer));
    m_payNowField->setVisible(m_draft.mode == PaymentMode::Part);
    const FieldNote note = payNowNote(figures, customer);
    // A note is shown as either an error or a hint, never both. When isError is true the text
    // becomes the error, the hint is cleared and the input is marked invalid.
    m_payNowField->setError(note.isError ? note.text : QString());
    m_payNowField->setHint(note.isError ? QString() : note.text);
    markInvalid(m_payNow, note.isError);
    m_method->setEnabled(methodEnabled(m_draft.mode));
    m_methodField->setHint(methodHint(m_draft.mode));

    m_working->setPanel(workingPanel(m_draft, figures, context().units.weightUnit()));
    const bool sending = m_save->pending();
    m_record->setText(recordButtonLabel(figures, sending));
    m_record->setEnabled(recordButtonEnabled(figures, sending));
    // When followRules is true, the form's rule messages are redrawn against the current draft and
    // price.
    if (followRules)
        m_fields->update(validate(m_draft, price));
}

void BuyGoldPage::record()
{
    // A second click while a save is in flight does nothing.
    if (m_save->pending())
        return;
    const qint64 price = settingsPrice();
    // Stops on any rule failure reported by m_fields->check, and again if the figures say the lot
    // cannot be recorded.
    if (!m_fields->check(validate(m_draft, price)))
        return;
    const BuyGoldFigures figures = figuresOf(m_draft, price);
    if (!figures.recordable)
        return;
    // Snapshots the draft, so edits made while the dialog is open do not change what gets saved.
    m_pending = m_draft;
    const PurchaseConfirmation confirmation
        = confirmationOf(m_draft, figures, customerName(), context().units.weightUnit());
    // Drops any earlier dialog before opening a new one. Deleting a null QPointer does nothing.
    delete m_confirm;
    m_confirm = new ConfirmDialog(
        {confirmation.title, confirmation.text, confirmation.confirmLabel, false, false}, this);
    m_confirm->setObjectName(u"purchaseConfirmation"_s);
    holdOpenWhilePending(*m_confirm, *m_save);
    connect(m_confirm, &ConfirmDialog::confirmed, this, &BuyGoldPage::confirmed);
    // A dismissed dialog clears the snapshot, so a late confirmed() finds nothing to send.
    connect(m_confirm, &ModalDialog::rejected, this, [this] { m_pending.reset(); });
    m_confirm->open();
}

void BuyGoldPage::confirmed()
{
    if (!m_pending || m_save->pending())
        return;
    // Figures are recomputed from the snapshot using the price current at confirmation time.
    const BuyGoldFigures figures = figuresOf(*m_pending, settingsPrice());
    m_save->run(purchaseRequestOf(*m_pending, figures));
}

void BuyGoldPage::failed(const std::exception_ptr &error)
{
    // reject() also fires the rejected handler, which clears m_pending.
    if (m_confirm)
        m_confirm->reject();
    QMap<QString, QString> renames;
    // Each server field name is mapped to the form field it belongs to, so the server's messages
    // appear under the matching inputs.
    for (const QString &server : {u"topMg"_s,
                                  u"bottomMg"_s,
                                  u"weightMg"_s,
                                  u"goldBoardPricePesewas"_s,
                                  u"partyId"_s,
                                  u"date"_s}) {
        renames.insert(server, formFieldOfServerField(server));
    }
    m_fields->showServerFields(error, renames);
}

void BuyGoldPage::followAddress()
{
    const QString party = location().queryValue(u"party"_s);
    // Only a different party value counts. For example, moving from "?party=5" to "?party=7"
    // resets the draft, while an address change that keeps party 5 is ignored.
    if (party == m_partyQuery)
        return;
    m_partyQuery = party;
    m_draft = resetForParty(m_draft, party, today());
    // Drops any confirmed-but-unsent snapshot and old field messages, then shows the new draft.
    m_pending.reset();
    m_fields->reset();
    showDraft();
    refresh();
}

} // namespace tamrik

#include "moc_buygoldpage.cpp"
