/*
 * Builds the My money page. A query-state section shows the signed-in user's holding as two stat
 * cards, and below it a MoneyRegister in own-money mode lists that user's entries. The holding and
 * the register fetch through separate reads.
 */
#include "money/mymoneypage.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/ui/pagelayout.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "money/moneyreads.h"
#include "money/moneyregister.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QWidget *holdingCards(const MyHolding &holding, QWidget *parent)
{
    auto *grid = new StatGrid(parent);
    grid->setWideColumns(3);
    // Only a positive holding counts as holding; zero or negative gets the warning tone and the
    // ask-your-administrator text.
    const bool holds = holding.holdingPesewas > 0;
    auto *held
        = new StatCard(u"You are holding"_s,
                       formatMoney(holding.holdingPesewas),
                       holds ? u"Spend this when you buy gold. Hand back what is left."_s
                             : u"Nothing assigned to you. Ask your administrator before buying."_s,
                       grid);
    held->setObjectName(u"holdingCard"_s);
    held->setTone(holds ? std::nullopt : std::optional<Tone>(Tone::Warning));
    grid->addCard(held);
    grid->addCard(new StatCard(u"How this works"_s,
                               u"No shifts"_s,
                               u"Money stays with you until you account for it, however long "
                               "that takes."_s,
                               grid));
    return grid;
}

} // namespace

MyMoneyPage::MyMoneyPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(u"myMoneyPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();
    page.addHeader(u"My money"_s, u"Company money you are holding to buy gold with"_s);

    m_holding = moneyreads::myHolding(context.cache, context.api, this);
    m_state = new QueryState(
        readOf(m_holding.query()),
        [this](const QJsonValue &, QWidget *parent) {
            return holdingCards(m_holding.valueOrEmpty(), parent);
        },
        content);
    page.addSection(m_state);

    // Corrections stay off by default, so this register shows no Correct or Undo buttons.
    m_register = new MoneyRegister(context,
                                   {.title = u"Your money"_s,
                                    .description = u"Every amount given to you and spent by you."_s,
                                    .ownMoney = true},
                                   content);
    page.addSection(m_register);
}

} // namespace tamrik

#include "moc_mymoneypage.cpp"
