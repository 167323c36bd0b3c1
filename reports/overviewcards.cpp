/*
 * Fills four stat cards: three from the company overview passed to setOverview, and the gold
 * card's note from a stock overview read here. The two sources update separately. setOverview
 * leaves the stock note alone, and showStockNote runs on each change of the stock read.
 */
#include "reports/overviewcards.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/saving/query.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "reports/overviewrules.h"
#include "stock/stockreads.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

OverviewCards::OverviewCards(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_stock(stockreads::overview(context.cache, context.api, this))
{
    setObjectName(u"overviewCards"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new StatGrid(this);
    m_delivered = new StatCard(u"Gold delivered today"_s);
    m_money = new StatCard(u"Cash, bank and MoMo"_s, {}, u"All the money the company holds"_s);
    m_owed = new StatCard(u"Owed to customers"_s);
    m_gold = new StatCard(u"Gold in stock"_s);
    for (StatCard *card : {m_delivered, m_money, m_owed, m_gold})
        grid->addCard(card);
    layout->addWidget(grid);
    connect(m_stock.query(), &Query::changed, this, &OverviewCards::showStockNote);
    showStockNote();
}

void OverviewCards::setOverview(const CompanyOverview &overview)
{
    m_delivered->setValue(formatMoney(overview.todaySalesPesewas));
    m_delivered->setNote(deliveredNote(overview));
    m_money->setValue(formatMoney(overview.moneyTotalPesewas));
    // A missing customers record counts as nothing owed, so the card reads zero and gets no
    // warning tone.
    const qint64 owed = overview.customers ? overview.customers->owedToThemPesewas : 0;
    m_owed->setValue(formatMoney(owed));
    m_owed->setTone(owed > 0 ? std::optional(Tone::Warning) : std::nullopt);
    m_owed->setNote(owedToCustomersNote(overview));
    m_gold->setValue(formatWeight(overview.stockWeightMg));
}

StatCard *OverviewCards::card(const QString &label) const
{
    // Compares label text exactly; a label that matches no card gives nullptr.
    for (StatCard *card : {m_delivered, m_money, m_owed, m_gold}) {
        if (card->label() == label)
            return card;
    }
    return nullptr;
}

void OverviewCards::showStockNote()
{
    // Only a loaded value sets the note, so a pending or failed read keeps whatever note was shown
    // before.
    if (const std::optional<StockOverview> stock = m_stock.value())
        m_gold->setNote(stockNote(stock->summary));
}

} // namespace tamrik

#include "moc_overviewcards.cpp"
