/*
 * Builds a three-card grid showing the gold in stock with its cost, money owed to customers and
 * money owed by customers, taken from one Holdings value; weights are formatted through the
 * company's units.
 */
#include "trade/holdingscards.h"

#include "core/formats.h"
#include "core/session/companyunits.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "trade/types.h"

using namespace Qt::StringLiterals;

namespace tamrik {

QWidget *holdingsCards(const Holdings &holdings, const CompanyUnits &units, QWidget *parent)
{
    auto *grid = new StatGrid(parent);
    grid->setObjectName(u"holdingsCards"_s);
    grid->setWideColumns(3);
    auto *stock = new StatCard(u"Gold in stock"_s,
                               units.formatWeight(holdings.stockWeightMg),
                               u"Cost "_s + formatMoney(holdings.stockCostPesewas),
                               grid);
    auto *owedTo = new StatCard(u"Owed to customers"_s,
                                formatMoney(holdings.owedToThemPesewas),
                                formatCount(holdings.owedToThemCount)
                                    + u" waiting to be paid for gold supplied"_s,
                                grid);
    // Only a positive amount owed to customers turns that card to the warning tone. The owed-by
    // card never changes tone.
    if (holdings.owedToThemPesewas > 0)
        owedTo->setTone(Tone::Warning);
    auto *owedBy = new StatCard(u"Owed by customers"_s,
                                formatMoney(holdings.owedByThemPesewas),
                                formatCount(holdings.owedByThemCount)
                                    + u" holding money against gold still to come"_s,
                                grid);
    // Cards are added in this order: stock, owed to customers, owed by customers.
    for (StatCard *card : {stock, owedTo, owedBy})
        grid->addCard(card);
    return grid;
}

} // namespace tamrik
