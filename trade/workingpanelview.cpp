/*
 * Builds a card that shows a computed gold value and how it was worked out, and refreshes every
 * label from a WorkingPanel value. The constructor creates all labels once, including a fixed pool
 * of kMaxRows row slots. It ends by calling setPanel, which stores the panel, copies its texts
 * into the labels and hides each part whose text is empty or whose flag is off. panel() hands back
 * the stored copy. Look is set through dynamic properties such as card, textRole, textTone and
 * weight rather than direct styling.
 */
#include "trade/workingpanelview.h"

#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tamrik {

namespace {

// An empty role leaves textRole unset, which is how the value, split and row labels are made.
QLabel *label(const QString &text, const QString &role, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    if (!role.isEmpty())
        shown->setProperty("textRole", role);
    shown->setWordWrap(true);
    return shown;
}

void setTone(QLabel *shown, const QString &tone)
{
    setStyleProperty(shown, "textTone", tone);
}

} // namespace

WorkingPanelView::WorkingPanelView(QWidget *parent)
    : QFrame(parent)
{
    setProperty("card", true);
    setObjectName(QStringLiteral("workingPanel"));
    auto *layout = new QVBoxLayout(this);
    sizes::setMargins(layout, Space::Card, Space::Larger, Space::Card, Space::Larger);
    sizes::setSpacing(layout, Space::Snug);

    layout->addWidget(label(kWorkingHeading.toString(), QStringLiteral("caption"), this));
    m_value = label(QString(), QStringLiteral("figure"), this);
    m_value->setObjectName(QStringLiteral("workingValue"));
    layout->addWidget(m_value);
    m_formula = label(QString(), QStringLiteral("muted"), this);
    m_formula->setObjectName(QStringLiteral("workingFormula"));
    layout->addWidget(m_formula);

    m_split = new QWidget(this);
    auto *split = new QGridLayout(m_split);
    sizes::setMargins(split, Space::None, Space::Snug, Space::None, Space::Snug);
    split->addWidget(label(QStringLiteral("Paying now"), QStringLiteral("muted"), m_split), 0, 0);
    m_payingNow = label(QString(), {}, m_split);
    m_payingNow->setObjectName(QStringLiteral("workingPayingNow"));
    m_payingNow->setAlignment(Qt::AlignRight);
    split->addWidget(m_payingNow, 0, 1);
    split->addWidget(
        label(QStringLiteral("Credit owed to customer"), QStringLiteral("muted"), m_split), 1, 0);
    m_credit = label(QString(), {}, m_split);
    m_credit->setObjectName(QStringLiteral("workingCredit"));
    m_credit->setAlignment(Qt::AlignRight);
    setTone(m_credit, QStringLiteral("warning"));
    split->addWidget(m_credit, 1, 1);
    layout->addWidget(m_split);

    m_message = label(QString(), {}, this);
    m_message->setObjectName(QStringLiteral("workingMessage"));
    setTone(m_message, QStringLiteral("danger"));
    layout->addWidget(m_message);

    m_empty = label(QString(), QStringLiteral("muted"), this);
    m_empty->setObjectName(QStringLiteral("workingEmpty"));
    layout->addWidget(m_empty);

    m_rowsBox = new QWidget(this);
    auto *rows = new QGridLayout(m_rowsBox);
    sizes::setMargins(rows, Space::None, Space::Small, Space::None, Space::None);
    sizes::setSpacing(rows, Space::Medium, Space::Hairline);
    rows->setColumnStretch(0, 1);
    for (int index = 0; index < kMaxRows; ++index) {
        RowLabels row{label(QString(), {}, m_rowsBox),
                      label(QString(), {}, m_rowsBox),
                      label(QString(), {}, m_rowsBox)};
        row.value->setObjectName(QStringLiteral("workingRowValue"));
        row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.value->setProperty("weight", QStringLiteral("semibold"));
        row.sum->setObjectName(QStringLiteral("workingRowSum"));
        setTone(row.sum, QStringLiteral("muted"));
        const int line = index * 3;
        rows->addWidget(row.name, line, 0);
        rows->addWidget(row.value, line, 1);
        rows->addWidget(row.sum, line + 1, 0, 1, 2);
        sizes::setRowMinimumHeight(rows, line + 2, Space::Tight);
        m_rows.append(row);
    }
    layout->addWidget(m_rowsBox);
    layout->addStretch();

    // Calling setPanel with a default panel makes the card open with a dash as its value and with
    // every part whose text is empty hidden.
    setPanel(WorkingPanel{});
}

void WorkingPanelView::setPanel(const WorkingPanel &panel)
{
    m_panel = panel;
    m_value->setText(panel.valueText.isEmpty() ? QStringLiteral("\u2014") : panel.valueText);
    // A non-error value gets an empty tone, which replaces any danger tone left from an earlier
    // call.
    setTone(m_value, panel.valueIsError ? QStringLiteral("danger") : QString());
    m_formula->setText(panel.formula);
    m_formula->setVisible(!panel.formula.isEmpty());
    // The split's texts are still written while it is hidden, so they are current whenever
    // showsSplit turns it back on.
    m_split->setVisible(panel.showsSplit);
    m_payingNow->setText(panel.payingNowText);
    m_credit->setText(panel.creditText);
    m_message->setText(panel.message);
    m_message->setVisible(!panel.message.isEmpty());
    m_empty->setText(panel.emptyText);
    m_empty->setVisible(!panel.emptyText.isEmpty());

    // Slots past the panel's row count get empty text and are hidden, and panel rows past kMaxRows
    // are never shown. Example: a panel with 2 rows fills slots 0 and 1, and slots 2 to 5 are
    // cleared. A shown row still hides its sum line when the sum is empty.
    for (int index = 0; index < kMaxRows; ++index) {
        const RowLabels &labels = m_rows[index];
        const bool shown = index < panel.rows.size();
        const WorkingRow row = shown ? panel.rows[index] : WorkingRow{};
        labels.name->setText(row.label);
        labels.value->setText(row.value);
        labels.sum->setText(row.sum);
        labels.name->setVisible(shown);
        labels.value->setVisible(shown);
        labels.sum->setVisible(shown && !row.sum.isEmpty());
    }
    // With no rows the whole box is hidden, so its top margin leaves no gap under the card's other
    // parts.
    m_rowsBox->setVisible(!panel.rows.isEmpty());
}

} // namespace tamrik

#include "moc_workingpanelview.cpp"
