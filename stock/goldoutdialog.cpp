/*
 * A modal dialog that records gold delivered to one aggregator. Every edit of the date, weight or
 * amount, each change in the stock read and each change in the pending state runs refresh. Refresh
 * checks the weight against stock, enables or disables the record button and shows the balance
 * after the delivery. Record validates the draft and runs a mutation that posts the delivery with
 * a request id made once per dialog. On success the dialog is accepted; on error the server's
 * messages go to the fields or a general label. Closing also deletes the dialog's parent backdrop.
 */
#include "stock/goldoutdialog.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/formats.h"
#include "core/saving/query.h"
#include "core/saving/requestid.h"
#include "core/session/companyunits.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/gramsinput.h"
#include "core/ui/moneyinput.h"
#include "core/ui/sizes.h"
#include "stock/aggregatorregister.h"
#include "stock/stockreads.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

constexpr int kGoldOutNotesHeight = 64;

} // namespace

GoldOutDialog::GoldOutDialog(AppContext &context, const Aggregator &aggregator, QWidget *owner)
    : ModalDialog(owner)
    , m_context(context)
    , m_aggregatorId(aggregator.id)
    , m_balancePesewas(aggregator.balancePesewas)
    , m_requestId(newRequestId())
    , m_stock(stockreads::overview(context.cache, context.api, this))
{
    setTitle(goldOutTitle(aggregator.name));

    auto *text = new QLabel(kGoldOutText.toString(), this);
    text->setWordWrap(true);
    text->setProperty("textRole", "muted");
    body()->addWidget(text);

    m_date = new QDateEdit(this);
    m_date->setObjectName(u"goldOutDate"_s);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(kDateFormat);
    // Today's date comes from the app's formatted date string, and capping the maximum at it keeps
    // future dates from being picked.
    const QDate today = QDate::fromString(tamrik::today(), kDateFormat);
    m_date->setMaximumDate(today);
    m_date->setDate(today);
    m_weight = new GramsInput(this);
    m_weight->setObjectName(u"goldOutWeight"_s);
    m_amount = new MoneyInput(this);
    m_amount->setObjectName(u"goldOutAmount"_s);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(u"goldOutNotes"_s);
    m_notes->setTabChangesFocus(true);
    sizes::setFixedHeight(m_notes, kGoldOutNotesHeight);

    const auto addField = [this](const QString &name, const QString &label, QWidget *control) {
        auto *field = new FormField(label, control, this);
        field->setObjectName(name + u"Field"_s);
        m_fields.add(name, field);
        body()->addWidget(field);
    };
    addField(u"date"_s, u"Date"_s, m_date);
    addField(u"weight"_s, u"Weight"_s, m_weight);
    addField(u"amount"_s, u"Amount"_s, m_amount);
    addField(u"notes"_s, u"Notes"_s, m_notes);

    m_general = new QLabel(this);
    m_general->setObjectName(u"goldOutError"_s);
    m_general->setWordWrap(true);
    m_general->setProperty("textRole", "danger");
    m_general->hide();
    body()->addWidget(m_general);

    auto *box = new QFrame(this);
    box->setObjectName(u"accountBox"_s);
    box->setProperty("card", true);
    auto *rows = new QFormLayout(box);
    sizes::setMargins(rows, Space::Medium);
    m_accountNow = new QLabel(accountInWords(m_balancePesewas), box);
    m_accountNow->setObjectName(u"accountNow"_s);
    m_accountAfter = new QLabel(box);
    m_accountAfter->setObjectName(u"accountAfter"_s);
    for (QLabel *value : {m_accountNow, m_accountAfter})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows->addRow(kAccountNowLabel.toString(), m_accountNow);
    rows->addRow(kAccountAfterLabel.toString(), m_accountAfter);
    body()->addWidget(box);

    addButton(u"Cancel"_s, ButtonRole::Cancel)->setObjectName(u"goldOutCancel"_s);
    m_record = addButton(kRecordGoldOutLabel.toString(), ButtonRole::Primary);
    m_record->setObjectName(u"recordGoldOut"_s);
    connect(m_record, &QPushButton::clicked, this, &GoldOutDialog::record);

    connect(m_date, &QDateEdit::dateChanged, this, &GoldOutDialog::refresh);
    connect(m_weight, &QLineEdit::textChanged, this, &GoldOutDialog::refresh);
    connect(m_amount, &QLineEdit::textChanged, this, &GoldOutDialog::refresh);
    // Enter in the weight or amount field goes through record, which repeats the button's guards.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_weight), static_cast<QLineEdit *>(m_amount)})
        connect(edit, &QLineEdit::returnPressed, this, &GoldOutDialog::record);
    // When stock arrives or changes, refresh updates the in-stock hint and the stock rule.
    connect(m_stock.query(), &Query::changed, this, &GoldOutDialog::refresh);

    m_mutation = new Mutation<DeliveryRequest>(
        context.cache,
        context.notices,
        [&api = context.api](const DeliveryRequest &request) {
            return api.aggregators().deliver(request.toJson());
        },
        {.successText = kGoldRecordedNotice.toString(),
         .onSuccess = [this](const Nothing &) { accept(); },
         .onError =
             [this](const std::exception_ptr &error) {
                 m_general->setText(
                     generalMessage(m_fields.showServerFields(error, goldOutServerRenames())));
                 m_general->setVisible(!m_general->text().isEmpty());
             }},
        this);
    bindBusy(*m_mutation, m_record, kRecordingLabel.toString());
    // Refresh on pending changes re-enables the button once a failed request finishes.
    connect(m_mutation, &ApiMutation::pendingChanged, this, &GoldOutDialog::refresh);

    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
    // The initial refresh sets the balance-after line and the button state before any edit.
    refresh();
}

void GoldOutDialog::start()
{
    open();
    // Focus goes to the weight field, since the date already defaults to today.
    m_weight->setFocus(Qt::PopupFocusReason);
}

std::optional<qint64> GoldOutDialog::stockMg() const
{
    const std::optional<StockOverview> overview = m_stock.value();
    // This is nullopt until the stock overview has loaded; then no hint is shown and the stock
    // rule gets no stock to compare against.
    return overview ? std::optional<qint64>(overview->totalWeightMg) : std::nullopt;
}

GoldOutDraft GoldOutDialog::draft() const
{
    return {m_date->date().toString(kDateFormat),
            m_weight->milligrams(),
            m_amount->pesewas(),
            m_notes->toPlainText()};
}

void GoldOutDialog::refresh()
{
    const GoldOutDraft current = draft();
    const WeightUnit unit = m_context.units.weightUnit();
    const std::optional<qint64> stock = stockMg();
    FormField *weight = m_fields.field(u"weight"_s);
    weight->setHint(stock ? inStockHint(*stock, unit) : QString());
    const QString above = weightAboveStock(current, stock, unit);
    // The stock rule shows as the weight is typed; the other rules wait for the first press.
    if (!above.isEmpty())
        weight->setError(above);
    else if (m_showsStockRule)
        weight->setError({});
    // The flag records whether the weight error shown came from the stock rule. A later pass then
    // clears only that error and leaves errors from a press in place.
    m_showsStockRule = !above.isEmpty();
    markInvalid(m_weight, !weight->error().isEmpty());
    // Record is disabled while a request is pending or while the weight exceeds stock.
    m_record->setEnabled(!m_mutation->pending() && above.isEmpty());
    m_accountAfter->setText(accountInWords(balanceAfter(m_balancePesewas, current)));
}

void GoldOutDialog::record()
{
    // This guard repeats the button's rule because Enter presses reach record even while the
    // button is disabled.
    if (m_mutation->pending() || !m_record->isEnabled())
        return;
    const GoldOutDraft current = draft();
    // The previous general error is hidden before a new attempt.
    m_general->hide();
    // The mutation runs only when check returns true for the validated draft.
    if (m_fields.check(validate(current, stockMg(), m_context.units.weightUnit())))
        m_mutation->run(requestOf(m_aggregatorId, current, m_requestId));
}

} // namespace tamrik

#include "moc_goldoutdialog.cpp"
