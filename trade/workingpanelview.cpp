#include "trade/workingpanelview.h"

#include "core/ui/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tamrik {

namespace {

QLabel *label(const QString &text, const QString &role, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    if (!role.isEmpty())
        shown->setProperty("textRole", role);
    shown->setWordWrap(true);
    return shown;
}

void setColour(QLabel *shown, const QColor &colour)
{
    shown->setStyleSheet(colour.isValid() ? QStringLiteral("color: %1;").arg(colour.name())
                                          : QString());
}

} // namespace

WorkingPanelView::WorkingPanelView(QWidget *parent)
    : QFrame(parent)
{
    setProperty("card", true);
    setObjectName(QStringLiteral("workingPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Theme::px(20), Theme::px(18), Theme::px(20), Theme::px(18));
    layout->setSpacing(Theme::px(6));

    layout->addWidget(label(kWorkingHeading.toString(), QStringLiteral("caption"), this));
    m_value = label(QString(), QStringLiteral("figure"), this);
    m_value->setObjectName(QStringLiteral("workingValue"));
    m_value->setFont(Theme::font(30, QFont::DemiBold));
    layout->addWidget(m_value);
    m_formula = label(QString(), QStringLiteral("muted"), this);
    m_formula->setObjectName(QStringLiteral("workingFormula"));
    layout->addWidget(m_formula);

    m_split = new QWidget(this);
    auto *split = new QGridLayout(m_split);
    split->setContentsMargins(0, Theme::px(6), 0, Theme::px(6));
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
    setColour(m_credit, Theme::tone(Tone::Warning).foreground);
    split->addWidget(m_credit, 1, 1);
    layout->addWidget(m_split);

    m_message = label(QString(), {}, this);
    m_message->setObjectName(QStringLiteral("workingMessage"));
    setColour(m_message, Theme::tone(Tone::Danger).foreground);
    layout->addWidget(m_message);

    m_empty = label(QString(), QStringLiteral("muted"), this);
    m_empty->setObjectName(QStringLiteral("workingEmpty"));
    layout->addWidget(m_empty);

    m_rowsBox = new QWidget(this);
    m_rows = new QGridLayout(m_rowsBox);
    m_rows->setContentsMargins(0, Theme::px(8), 0, 0);
    m_rows->setHorizontalSpacing(Theme::px(12));
    m_rows->setVerticalSpacing(Theme::px(2));
    m_rows->setColumnStretch(0, 1);
    layout->addWidget(m_rowsBox);
    layout->addStretch();

    setPanel(WorkingPanel{});
}

void WorkingPanelView::clearRows()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void WorkingPanelView::setPanel(const WorkingPanel &panel)
{
    m_panel = panel;
    m_value->setText(panel.valueText.isEmpty() ? QStringLiteral("\u2014") : panel.valueText);
    setColour(m_value, panel.valueIsError ? Theme::tone(Tone::Danger).foreground : QColor());
    m_formula->setText(panel.formula);
    m_formula->setVisible(!panel.formula.isEmpty());
    m_split->setVisible(panel.showsSplit);
    m_payingNow->setText(panel.payingNowText);
    m_credit->setText(panel.creditText);
    m_message->setText(panel.message);
    m_message->setVisible(!panel.message.isEmpty());
    m_empty->setText(panel.emptyText);
    m_empty->setVisible(!panel.emptyText.isEmpty());

    clearRows();
    int line = 0;
    for (const WorkingRow &row : panel.rows) {
        auto *name = label(row.label, {}, m_rowsBox);
        auto *value = label(row.value, {}, m_rowsBox);
        value->setObjectName(QStringLiteral("workingRowValue"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFont(Theme::font(14, QFont::DemiBold));
        m_rows->addWidget(name, line, 0);
        m_rows->addWidget(value, line, 1);
        ++line;
        if (!row.sum.isEmpty()) {
            auto *sum = label(row.sum, {}, m_rowsBox);
            sum->setObjectName(QStringLiteral("workingRowSum"));
            sum->setFont(Theme::font(12));
            setColour(sum, Theme::mutedText());
            m_rows->addWidget(sum, line, 0, 1, 2);
            ++line;
        }
        m_rows->setRowMinimumHeight(line, Theme::px(4));
        ++line;
    }
    m_rowsBox->setVisible(!panel.rows.isEmpty());
}

} // namespace tamrik
