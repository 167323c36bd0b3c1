/*
 * Shows two aggregator figures, money owed and money due, each as a caption, a value and a wrapped
 * note in its own grid column, inside a report section whose link goes to the aggregators route.
 * setBalances and setAllowed each store their input and then call refresh. refresh fills the
 * labels from the balances and shows the widget only when it is allowed and balances exist. The
 * text getters read the labels back.
 */
#include "reports/aggregatorsection.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/router/router.h"
#include "core/ui/sizes.h"
#include "reports/overviewrules.h"
#include "reports/reportsection.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// The caption, figure and muted labels differ only in the textRole property value set here.
QLabel *roleLabel(const QString &role, QWidget *parent, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setProperty("textRole", role);
    return label;
}

} // namespace

AggregatorSection::AggregatorSection(AppContext &context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"aggregatorSection"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *section = new ReportSection(u"Aggregator accounts"_s, {}, this);
    layout->addWidget(section);
    QPushButton *open = section->addLink(u"Open aggregators"_s);
    // The lambda captures the context by reference, so the AppContext must outlive this widget's
    // link button.
    connect(open, &QPushButton::clicked, this, [&context] {
        context.router.navigate(u"/aggregators"_s);
    });

    auto *grid = new QGridLayout;
    sizes::setSpacing(grid, Space::Huge, Space::Hairline);
    const auto addFigure = [&](int column, const QString &title, QLabel *value, QLabel *note) {
        grid->addWidget(roleLabel(u"caption"_s, section, title), 0, column);
        grid->addWidget(value, 1, column);
        note->setWordWrap(true);
        grid->addWidget(note, 2, column);
    };
    m_owed = roleLabel(u"figure"_s, section);
    m_owed->setProperty("tone", "warning");
    m_owedNote = roleLabel(u"muted"_s, section);
    m_due = roleLabel(u"figure"_s, section);
    m_dueNote = roleLabel(u"muted"_s, section);
    addFigure(0, u"Money owed"_s, m_owed, m_owedNote);
    addFigure(1, u"Due from aggregators"_s, m_due, m_dueNote);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    section->body()->addLayout(grid);
    // Called here while no balances are set, so the widget starts hidden.
    refresh();
}

void AggregatorSection::setBalances(const std::optional<AggregatorBalances> &balances)
{
    m_balances = balances;
    refresh();
}

void AggregatorSection::setAllowed(bool allowed)
{
    m_allowed = allowed;
    refresh();
}

QString AggregatorSection::owedText() const
{
    return m_owed->text();
}

QString AggregatorSection::owedNote() const
{
    return m_owedNote->text();
}

QString AggregatorSection::dueText() const
{
    return m_due->text();
}

QString AggregatorSection::dueNote() const
{
    return m_dueNote->text();
}

void AggregatorSection::refresh()
{
    // Without balances the labels keep their previous text, and only the visibility changes.
    if (m_balances) {
        m_owed->setText(formatMoney(m_balances->goldOwedPesewas));
        m_owedNote->setText(goldOwedNote(*m_balances));
        m_due->setText(formatMoney(m_balances->dueFromPesewas));
        m_dueNote->setText(dueFromNote(*m_balances));
    }
    setVisible(m_allowed && m_balances.has_value());
}

} // namespace tamrik

#include "moc_aggregatorsection.cpp"
