/*
 * A modal dialog for amending one ledger entry. It shows a description, a summary grid of the
 * entry, an amount field prefilled by correctionAmountText, and a reason line. Each user edit in
 * either field re-runs validateCorrection to refresh the field messages. The Record button and
 * Enter in the reason line both call submit, which validates again and then runs the amend
 * mutation. The request id is made once per dialog, so repeated submissions from the same dialog
 * carry the same id.
 */
#include "money/correctentrydialog.h"

#include "core/formats.h"
#include "core/saving/requestid.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "money/moneyrules.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

const QString kDescription
    = u"The original is reversed and the corrected amount recorded in its place. Both stay in the "
      "history, so the books show what happened and what it was changed to."_s;

// The entry as it stands: muted labels with their values beside them.
QWidget *summaryOf(const LedgerEntry &entry, QWidget *parent)
{
    auto *summary = new QWidget(parent);
    summary->setObjectName(u"entrySummary"_s);
    auto *grid = new QGridLayout(summary);
    grid->setContentsMargins(0, 0, 0, 0);
    // Recorded, Details and Amount now are always present. From is added only for an entry with an
    // aggregator name, so the grid has three or four rows, and the list index doubles as the grid
    // row.
    QList<std::pair<QString, QString>> lines{{u"Recorded"_s, formatDateTime(entry.timestamp)}};
    if (entry.aggregatorName)
        lines.append({u"From"_s, *entry.aggregatorName});
    lines.append({u"Details"_s, entry.reason});
    lines.append({u"Amount now"_s, sizeText(entry.deltaPesewas)});
    for (int row = 0; row < lines.size(); ++row) {
        auto *label = new QLabel(lines[row].first, summary);
        label->setProperty("textTone", u"muted"_s);
        auto *value = new QLabel(lines[row].second, summary);
        // Plain text, so a reason or a name that contains markup is shown literally.
        value->setTextFormat(Qt::PlainText);
        value->setWordWrap(true);
        // The value's accessible name is its label, because the label is a separate widget.
        value->setAccessibleName(lines[row].first);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(value, row, 1);
    }
    // Column 1 takes the spare width, while the labels keep their natural width.
    grid->setColumnStretch(1, 1);
    return summary;
}

} // namespace

CorrectEntryDialog::CorrectEntryDialog(const LedgerEntry &entry,
                                       Mutation<AmendRequest> &amend,
                                       QWidget *owner)
    : ModalDialog(owner)
    , m_entry(entry)
    , m_amend(amend)
    , m_requestId(newRequestId())
{
    setObjectName(u"correctEntryDialog"_s);
    setTitle(u"Correct this entry"_s);
    auto *description = new QLabel(kDescription, this);
    description->setWordWrap(true);
    description->setProperty("textTone", u"muted"_s);
    body()->addWidget(description);
    body()->addWidget(summaryOf(entry, this));

    m_amount = new MoneyInput(this);
    m_amount->setObjectName(u"correctAmount"_s);
    m_amount->setText(correctionAmountText(entry.deltaPesewas));
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(u"correctReason"_s);
    m_reason->setPlaceholderText(u"e.g. Typed 5,000; the advance was 500"_s);
    const auto addField = [this](const QString &name, const QString &label, QWidget *control) {
        auto *field = new FormField(label, control, this);
        m_fields.add(name, field);
        body()->addWidget(field);
    };
    addField(u"amount"_s, u"Correct amount (GH\u20B5)"_s, m_amount);
    addField(u"reason"_s, u"What was wrong"_s, m_reason);

    addButton(u"Cancel"_s, ButtonRole::Cancel)->setObjectName(u"correctCancel"_s);
    m_record = addButton(u"Record correction"_s, ButtonRole::Primary);
    m_record->setObjectName(u"recordCorrection"_s);
    bindBusy(m_amend, m_record, u"Correcting\u2026"_s);
    connect(m_record, &QPushButton::clicked, this, &CorrectEntryDialog::submit);
    connect(m_reason, &QLineEdit::returnPressed, this, &CorrectEntryDialog::submit);
    // MoneyInput is upcast so that both edits share one loop.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_amount), m_reason}) {
        // textEdited fires only on user edits, not on setText, so the prefilled amount raises no
        // messages when the dialog opens.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            m_fields.update(validateCorrection(m_amount->text(), m_reason->text()));
        });
    }
    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(this, &ModalDialog::closed, parentWidget(), &QObject::deleteLater);
}

void CorrectEntryDialog::start()
{
    open();
    // Focus is set after open() so it lands in the amount once the dialog shows.
    m_amount->setFocus(Qt::PopupFocusReason);
}

void CorrectEntryDialog::submit()
{
    // A click and Enter both reach here, so a request that is still running is not sent a second
    // time.
    if (m_amend.pending())
        return;
    // Nothing is sent unless the current texts pass validateCorrection.
    if (!m_fields.check(validateCorrection(m_amount->text(), m_reason->text())))
        return;
    // Sends the entry's group id, the parsed amount (0 when pesewas() is empty) and the trimmed
    // reason. submit itself never closes the dialog.
    m_amend.run({m_entry.groupId,
                 m_amount->pesewas().value_or(0),
                 m_reason->text().trimmed(),
                 m_requestId});
}

} // namespace tamrik

#include "moc_correctentrydialog.cpp"
