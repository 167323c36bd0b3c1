#include "reports/transactioncards.h"

#include "core/session/companyunits.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "money/types.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

// Shows four stat cards in a grid: gold in, gold out, money out and money in. Each card is created
// with a label, an object name and an optional fixed note. setTotals fills the values, and for the
// gold cards their notes too, formatting weights through the company units and money through
// formatMoney. The units object is held by reference and must outlive this widget.
TransactionCards::TransactionCards(const CompanyUnits &units, QWidget *parent)
    : QWidget(parent)
    , m_units(units)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new StatGrid(this);
    layout->addWidget(grid);
    // The object name lets each card be found by name; the value starts empty until setTotals
    // fills it.
    const auto addCard = [grid](const QString &name, const QString &label, const QString &note) {
        auto *card = new StatCard(label, {}, note, grid);
        card->setObjectName(name);
        grid->addCard(card);
        return card;
    };
    m_goldIn = addCard(u"goldInCard"_s, u"Gold in"_s, {});
    m_goldOut = addCard(u"goldOutCard"_s, u"Gold out"_s, {});
    m_moneyOut
        = addCard(u"moneyOutCard"_s, u"Money out"_s, u"Paid to customers and handed to staff"_s);
    m_moneyIn
        = addCard(u"moneyInCard"_s, u"Money in"_s, u"Received from aggregators and settled back"_s);
    // Only the money-in card is given the success tone.
    m_moneyIn->setTone(Tone::Success);
    // A default RegisterTotals fills every card at once, so none starts without a value or a gold
    // note.
    setTotals({});
}

void TransactionCards::setTotals(const RegisterTotals &totals)
{
    m_goldIn->setValue(m_units.formatWeight(totals.goldInMg));
    m_goldIn->setNote(u"Purchased from customers \u00B7 "_s + formatMoney(totals.goldInPesewas));
    // Gold out shows money as its value and weight in its note, the reverse of gold in.
    m_goldOut->setValue(formatMoney(totals.goldOutPesewas));
    m_goldOut->setNote(m_units.formatWeight(totals.goldOutMg) + u" delivered to aggregators"_s);
    m_moneyOut->setValue(formatMoney(totals.moneyOutPesewas));
    m_moneyIn->setValue(formatMoney(totals.moneyInPesewas));
}

} // namespace tamrik

#include "moc_transactioncards.cpp"
