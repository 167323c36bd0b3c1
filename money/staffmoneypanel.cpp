/*
 * Builds the Money with staff form, which gives a staff member vault money or takes back what they
 * hold. The staff combo is filled from a read of staff holdings. refresh() rederives the button
 * text, the before-and-after preview, the button's enabled state and the field errors whenever the
 * direction, staff, amount or pending state changes. Submit runs the staff-money mutation with the
 * panel's request id, and success resets the form and renews the id.
 */
#include "money/staffmoneypanel.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/formats.h"
#include "core/saving/query.h"
#include "core/saving/requestid.h"
#include "core/ui/choicetoggle.h"
#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"
#include "money/moneyreads.h"
#include "money/moneyrules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

StaffMoneyPanel::StaffMoneyPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_card(new FormCard(u"Money with staff"_s,
                          u"Give a staff member money from the vault to buy gold with, or take "
                          "back what they have left."_s,
                          this))
    , m_requestId(newRequestId())
{
    setObjectName(u"staffMoneyPanel"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    // The values are the assign and return codes that holdingAfter and the request use; assign is
    // the default here and on reset.
    m_direction = new ChoiceToggle(
        {{kAssign.toString(), u"Give out"_s}, {kReturn.toString(), u"Take back"_s}}, m_card);
    m_direction->setObjectName(u"staffDirection"_s);
    m_direction->setValue(kAssign.toString());
    m_staff = new QComboBox(m_card);
    m_staff->setObjectName(u"staffMember"_s);
    m_amount = new MoneyInput(m_card);
    m_amount->setObjectName(u"staffAmount"_s);
    m_note = new QLineEdit(m_card);
    m_note->setObjectName(u"staffNote"_s);
    m_note->setPlaceholderText(u"e.g. Money to buy gold at Obuasi"_s);
    const auto addField = [this](const QString &name, const QString &label, QWidget *control) {
        auto *field = new FormField(label, control, m_card);
        m_fields.add(name, field);
        m_card->body()->addWidget(field);
    };
    m_card->body()->addWidget(new FormField(u"Which way"_s, m_direction, m_card));
    addField(u"staff"_s, u"Staff member"_s, m_staff);
    addField(u"amount"_s, u"Amount (GH\u20B5)"_s, m_amount);
    addField(u"note"_s, u"Note"_s, m_note);

    // The preview shows the chosen person's holding now and after this move; refresh() hides it
    // while no one is chosen.
    m_preview = new QFrame(m_card);
    m_preview->setObjectName(u"staffPreview"_s);
    m_preview->setProperty("mutedBox", true);
    auto *preview = new QGridLayout(m_preview);
    sizes::setMargins(preview, Space::Medium);
    sizes::setSpacing(preview, Space::Medium, Space::Tight);
    m_holdsLabel = new QLabel(m_preview);
    m_holdsLabel->setProperty("textTone", u"muted"_s);
    m_holds = new QLabel(m_preview);
    m_holds->setObjectName(u"holdsNow"_s);
    auto *afterLabel = new QLabel(u"After this"_s, m_preview);
    afterLabel->setProperty("textTone", u"muted"_s);
    m_after = new QLabel(m_preview);
    m_after->setObjectName(u"holdsAfter"_s);
    m_after->setProperty("weight", u"semibold"_s);
    preview->addWidget(m_holdsLabel, 0, 0);
    preview->addWidget(m_holds, 0, 1, Qt::AlignRight);
    preview->addWidget(afterLabel, 1, 0);
    preview->addWidget(m_after, 1, 1, Qt::AlignRight);
    m_card->body()->addWidget(m_preview);

    m_record = new QPushButton(m_card);
    m_record->setObjectName(u"recordStaffMoney"_s);
    m_record->setProperty("variant", u"primary"_s);
    m_card->body()->addWidget(m_record, 0, Qt::AlignLeft);

    m_move = new Mutation<StaffMoneyRequest>(
        context.cache,
        context.notices,
        [&api = context.api](const StaffMoneyRequest &request) {
            return api.treasury().moveStaffMoney(request.toJson());
        },
        {.successText = u"Recorded"_s,
         .onSuccess =
             [this](const Nothing &) {
                 reset();
             }},
        this);
    // Pending changes re-run refresh(), so the button reads Recording… and stays disabled while
    // the move is in flight.
    connect(m_move, &ApiMutation::pendingChanged, this, &StaffMoneyPanel::refresh);

    connect(m_direction, &ChoiceToggle::chosen, this, &StaffMoneyPanel::refresh);
    connect(m_staff, &QComboBox::activated, this, &StaffMoneyPanel::refresh);
    // textChanged, unlike textEdited, also fires when the amount is set from code.
    connect(m_amount, &QLineEdit::textChanged, this, &StaffMoneyPanel::refresh);
    connect(m_record, &QPushButton::clicked, this, &StaffMoneyPanel::submit);
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_amount), m_note})
        connect(edit, &QLineEdit::returnPressed, this, &StaffMoneyPanel::submit);

    m_holdings = moneyreads::staffHoldings(context.cache, context.api, this);
    connect(m_holdings.query(), &Query::changed, this, &StaffMoneyPanel::fillChoice);
    fillChoice();
}

std::optional<StaffHolding> StaffMoneyPanel::chosen() const
{
    const QVariant id = m_staff->currentData();
    // The placeholder row carries an empty string, so it counts as no choice.
    if (!id.isValid() || id.toString().isEmpty())
        return std::nullopt;
    for (const StaffHolding &holding : m_holdings.valueOrEmpty()) {
        // The id is matched against the latest holdings, so the preview uses fresh amounts after a
        // reread.
        if (holding.staffId == id.toLongLong())
            return holding;
    }
    return std::nullopt;
}

void StaffMoneyPanel::fillChoice()
{
    // The current choice is kept across a refill by its id. If that person is gone, findData gives
    // −1 and the placeholder is selected. setCurrentIndex does not emit activated, hence the
    // explicit refresh() after it.
    const QVariant kept = m_staff->currentData();
    const QList<StaffHolding> holdings = m_holdings.valueOrEmpty();
    QString first = u"Choose\u2026"_s;
    // The first row's text tells loading, no staff and choose apart; its data is always an empty
    // string.
    if (m_holdings->isLoading() && !m_holdings->hasData())
        first = u"Loading\u2026"_s;
    else if (holdings.isEmpty())
        first = u"No staff yet \u2014 add them on the Staff page"_s;
    m_staff->clear();
    m_staff->addItem(first, QString());
    for (const StaffHolding &holding : holdings)
        m_staff->addItem(holdingChoiceText(holding), QString::number(holding.staffId));
    m_staff->setCurrentIndex(std::max(0, m_staff->findData(kept)));
    refresh();
}

void StaffMoneyPanel::refresh()
{
    const QString direction = m_direction->value();
    const bool pending = m_move->pending();
    m_record->setText(pending                ? u"Recording\u2026"_s
                      : direction == kReturn ? u"Take back money"_s
                                             : u"Give out money"_s);
    const std::optional<StaffHolding> holding = chosen();
    m_preview->setVisible(holding.has_value());
    bool belowZero = false;
    if (holding) {
        const qint64 after = holdingAfter(holding->holdingPesewas, direction, m_amount->text());
        // Example: a holding of 10000 pesewas with a take-back of "150.00" leaves −5000, which
        // shows in the danger tone and disables the button.
        belowZero = after < 0;
        m_holdsLabel->setText(holding->fullName + u" holds"_s);
        m_holds->setText(formatMoney(holding->holdingPesewas));
        m_after->setText(formatMoney(after));
        setStyleProperty(m_after, "textTone", belowZero ? u"danger"_s : u"text"_s);
    }
    // A missing staff choice does not disable the button; submit catches it through validation
    // instead.
    m_record->setEnabled(!pending && m_amount->pesewas().value_or(0) > 0 && !belowZero);
    m_fields.update(validateStaffMove(m_staff->currentData().toString(), m_amount->text()));
}

void StaffMoneyPanel::submit()
{
    // Enter in a field reaches submit even while the button is disabled; in that case only the
    // errors are shown.
    if (!m_record->isEnabled()) {
        m_fields.check(validateStaffMove(m_staff->currentData().toString(), m_amount->text()));
        return;
    }
    const QString staffId = m_staff->currentData().toString();
    if (!m_fields.check(validateStaffMove(staffId, m_amount->text())))
        return;
    // The staff id is the decimal text put in by fillChoice, so toLongLong recovers the number.
    m_move->run({staffId.toLongLong(),
                 m_direction->value(),
                 m_amount->pesewas().value_or(0),
                 m_note->text().trimmed(),
                 m_requestId});
}

void StaffMoneyPanel::reset()
{
    // Only a success renews the id, so a failed move that is resubmitted sends the same id.
    m_requestId = newRequestId();
    m_direction->setValue(kAssign.toString());
    m_staff->setCurrentIndex(0);
    m_amount->clear();
    m_note->clear();
    m_fields.reset();
    // setCurrentIndex(0) does not emit activated, so without this call the button and preview
    // would still show the previous person.
    refresh();
}

} // namespace tamrik

#include "moc_staffmoneypanel.cpp"
