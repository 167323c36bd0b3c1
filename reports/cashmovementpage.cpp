/*
 * Lays out the cash movement page. At the top is a row with the balance cards, which wait on the
 * money balances read through a QueryState, beside a card with the 30-day receipts total. Below it
 * come the cash trend section and the money register. The receipts card is refilled whenever the
 * trend query changes. The row's direction is worked out again on resize, on balance changes and
 * after each receipts update, since each can change the width the cards need.
 */
#include "reports/cashmovementpage.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/saving/query.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "money/moneyreads.h"
#include "money/moneyregister.h"
#include "reports/cashtrendsection.h"
#include "reports/overviewrules.h"

#include <QBoxLayout>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tamrik {

CashMovementPage::CashMovementPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_balances(moneyreads::balances(context.cache, context.api, this))
{
    setObjectName(u"cashMovementPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();
    page.addHeader(kCashMovementTitle.toString());

    // The balance cards wait for their read; the receipts card follows the trend on its own.
    auto *cards = new QWidget(content);
    m_cardsRow = new QBoxLayout(QBoxLayout::LeftToRight, cards);
    m_cardsRow->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(m_cardsRow, Space::Large);
    // The builder ignores the JSON it is handed and reads the typed value from m_balances instead.
    m_state = new QueryState(
        readOf(m_balances.query()),
        [this](const QJsonValue &, QWidget *parent) {
            return buildBalanceCards(m_balances.valueOrEmpty(), parent);
        },
        cards);
    m_received = new StatCard(u"Received \u00B7 30 days"_s, {}, u"From sale receipts"_s, cards);
    // Stretch 2 to 1 gives the balance grid twice the spare width of the receipts card.
    m_cardsRow->addWidget(m_state, 2);
    m_cardsRow->addWidget(m_received, 1, Qt::AlignTop);
    page.addSection(cards);

    m_trend = new CashTrendSection(context, u"Daily recorded receipts"_s, content);
    page.addSection(m_trend);

    m_register = new MoneyRegister(context, {.title = u"Recorded cash activity"_s}, content);
    page.addSection(m_register);

    connect(m_trend->trend().query(), &Query::changed, this, &CashMovementPage::showReceived);
    connect(m_balances.query(), &Query::changed, this, [this] { placeCards(width()); });
    showReceived();
}

void CashMovementPage::resizeEvent(QResizeEvent *event)
{
    placeCards(event->size().width());
    Page::resizeEvent(event);
}

void CashMovementPage::placeCards(int width)
{
    // The width needed side by side is both minimum widths plus the row spacing. For example,
    // minima of 400 and 180 with spacing 16 need 596, so at a width of 590 the cards stack top to
    // bottom.
    const int sideBySide = m_state->minimumSizeHint().width() + m_cardsRow->spacing()
                           + m_received->minimumSizeHint().width();
    m_cardsRow->setDirection(sideBySide > width ? QBoxLayout::TopToBottom
                                                : QBoxLayout::LeftToRight);
}

QWidget *CashMovementPage::buildBalanceCards(const MoneyBalances &balances, QWidget *parent)
{
    auto *grid = new StatGrid(parent);
    grid->setWideColumns(2);
    grid->addCard(new StatCard(u"Cash balance"_s,
                               formatMoney(balances.vault + balances.till),
                               u"Vault plus cash with staff"_s,
                               grid));
    grid->addCard(
        new StatCard(u"Bank balance"_s, formatMoney(balances.bank), u"Bank account"_s, grid));
    return grid;
}

void CashMovementPage::showReceived()
{
    // 0 until the trend has loaded, and after it fails.
    m_received->setValue(formatMoney(receivedTotal(m_trend->trend().valueOrEmpty())));
    // A new receipts value can change the card's minimum width, so placement is redone.
    placeCards(width());
}

} // namespace tamrik

#include "moc_cashmovementpage.cpp"
