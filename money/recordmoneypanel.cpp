/*
 * Builds the Record money received form. An aggregator choice is filled from a read of aggregator
 * options, and it sits with an arrival toggle, an amount and an optional note. Submit validates
 * through m_fields, folds the arrival's label and the note into one note text, and runs the
 * transfer mutation with the panel's request id. Success resets the form and renews the id. Field
 * errors are also rechecked as the amount is typed or an aggregator is chosen.
 */
#include "money/recordmoneypanel.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/saving/requestid.h"
#include "core/ui/busybutton.h"
#include "core/ui/choicetoggle.h"
#include "core/ui/combobox.h"
#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "money/formcard.h"
#include "money/moneyreads.h"
#include "money/moneyrules.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Arrival codes with their labels. The first is the default, and only the label reaches the
// server, inside the note.
const QList<std::pair<QString, QString>> kArrivals{
    {u"cash"_s, u"Cash"_s},
    {u"bank"_s, u"Bank transfer"_s},
    {u"mobile_money"_s, u"Mobile money"_s},
};

// An unknown code gives an empty label, which fundingNote then drops.
QString arrivalLabel(const QString &code)
{
    for (const auto &[value, label] : kArrivals) {
        if (value == code)
            return label;
    }
    return {};
}

} // namespace

RecordMoneyPanel::RecordMoneyPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_card(new FormCard(u"Record money received"_s,
                          u"Money an aggregator has sent the company. It goes into the vault, "
                          "however it arrived."_s,
                          this))
    , m_requestId(newRequestId())
{
    setObjectName(u"recordMoneyPanel"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    m_aggregator = new Combobox(m_card);
    m_aggregator->setObjectName(u"fundingAggregator"_s);
    m_aggregator->setEmptyText(u"No aggregators yet \u2014 add one on the Aggregators page"_s);
    m_arrival = new ChoiceToggle(kArrivals, m_card);
    m_arrival->setObjectName(u"fundingArrival"_s);
    // Cash, the first arrival, is preselected here and again on reset.
    m_arrival->setValue(kArrivals.first().first);
    m_amount = new MoneyInput(m_card);
    m_amount->setObjectName(u"fundingAmount"_s);
    m_note = new QLineEdit(m_card);
    m_note->setObjectName(u"fundingNote"_s);
    m_note->setPlaceholderText(u"e.g. Advance for the Obuasi trip"_s);

    auto *aggregatorField = new FormField(u"Who it came from"_s, m_aggregator, m_card);
    m_fields.add(u"aggregator"_s, aggregatorField);
    m_card->body()->addWidget(aggregatorField);
    auto *aggregators = new QPushButton(u"Aggregators"_s, m_card);
    aggregators->setObjectName(u"aggregatorsLink"_s);
    aggregators->setProperty("variant", u"link"_s);
    aggregators->setCursor(Qt::PointingHandCursor);
    // The context is captured by reference, so the AppContext must outlive this panel.
    connect(aggregators, &QPushButton::clicked, this, [&context] {
        context.router.navigate(u"/aggregators"_s);
    });
    m_card->body()->addWidget(aggregators, 0, Qt::AlignLeft);
    auto *arrivalField = new FormField(u"How it arrived"_s, m_arrival, m_card);
    arrivalField->setHint(u"Recorded on the entry. The money goes into the vault either way."_s);
    m_card->body()->addWidget(arrivalField);
    auto *amountField = new FormField(u"Amount (GH\u20B5)"_s, m_amount, m_card);
    m_fields.add(u"amount"_s, amountField);
    m_card->body()->addWidget(amountField);
    m_card->body()->addWidget(new FormField(u"Note (optional)"_s, m_note, m_card));

    m_record = new QPushButton(u"Record money"_s, m_card);
    m_record->setObjectName(u"recordFunding"_s);
    m_record->setProperty("variant", u"primary"_s);
    m_card->body()->addWidget(m_record, 0, Qt::AlignLeft);

    m_funding = new Mutation<FundingRequest>(
        context.cache,
        context.notices,
        [&api = context.api](const FundingRequest &request) {
            return api.treasury().transfer(request.toJson());
        },
        {.successText = u"Money recorded"_s,
         .onSuccess =
             [this](const Nothing &) {
                 reset();
             }},
        this);
    bindBusy(*m_funding, m_record, u"Recording\u2026"_s);
    connect(m_record, &QPushButton::clicked, this, &RecordMoneyPanel::submit);
    // Enter in the amount or the note submits just like the button; the cast gives the initializer
    // list a single pointer type.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_amount), m_note})
        connect(edit, &QLineEdit::returnPressed, this, &RecordMoneyPanel::submit);
    // Rechecks only on typing and choosing; the check that can block a submit runs in submit().
    const auto recheck = [this] {
        m_fields.update(validateFunding(m_aggregator->value(), m_amount->text()));
    };
    connect(m_amount, &QLineEdit::textEdited, this, recheck);
    connect(m_aggregator, &Combobox::chosen, this, recheck);

    m_options = moneyreads::aggregatorOptions(context.cache, context.api, this);
    connect(m_options.query(), &Query::changed, this, &RecordMoneyPanel::fillChoice);
    fillChoice();
}

void RecordMoneyPanel::fillChoice()
{
    QList<ComboOption> options;
    for (const AggregatorOption &option : m_options.valueOrEmpty())
        options.append({QString::number(option.id), option.name, {}});
    m_aggregator->setOptions(options);
    // Loading shows only before the first answer; a refetch over options already held keeps the
    // search prompt.
    m_aggregator->setPlaceholder(m_options->isLoading() && !m_options->hasData()
                                     ? u"Loading\u2026"_s
                                     : u"Search aggregators"_s);
}

void RecordMoneyPanel::submit()
{
    // Ignores a second submit while one is still in flight.
    if (m_funding->pending())
        return;
    if (!m_fields.check(validateFunding(m_aggregator->value(), m_amount->text())))
        return;
    // The amount falls back to 0 only if the validated text still gives no pesewas.
    m_funding->run({m_amount->pesewas().value_or(0),
                    m_aggregator->value().toLongLong(),
                    fundingNote(arrivalLabel(m_arrival->value()), m_note->text()),
                    m_requestId});
}

void RecordMoneyPanel::reset()
{
    // A fresh id follows a success only, so resubmitting after a failure sends the same id.
    m_requestId = newRequestId();
    m_aggregator->setValue({});
    m_arrival->setValue(kArrivals.first().first);
    m_amount->clear();
    m_note->clear();
    m_fields.reset();
}

} // namespace tamrik

#include "moc_recordmoneypanel.cpp"
