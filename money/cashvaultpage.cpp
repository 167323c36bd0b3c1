/*
 * Builds the cash vault page from two reads, the company's balances and the staff holdings, and a
 * money register below them. The balances fill a grid of three cards through a QueryState. The
 * holdings only update the note on the "With staff" card, and either read may arrive first. Users
 * with the money capability get record and staff panels once the balances have data. Those panels
 * are created once and afterwards only shown or hidden.
 */
#include "money/cashvaultpage.h"

#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/formats.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/roles.h"
#include "core/saving/query.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "money/moneyreads.h"
#include "money/moneyregister.h"
#include "money/moneyrules.h"
#include "money/recordmoneypanel.h"
#include "money/staffmoneypanel.h"

#include <QBoxLayout>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Below this page width, in design pixels, the two panels stand one above the other.
constexpr int kPanelsSideBySideWidth = 1000;

QString holdersNote(int count)
{
    // For example a count of 3 gives "3 holding money to buy gold".
    return QString::number(count) + u" holding money to buy gold"_s;
}

} // namespace

CashVaultPage::CashVaultPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_movesMoney(context.auth.may(Capability::Money))
{
    setObjectName(u"cashVaultPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();
    page.addHeader(u"Cash vault"_s, u"Money the company has received and where it is now"_s);

    m_balances = moneyreads::balances(context.cache, context.api, this);
    m_holdings = moneyreads::staffHoldings(context.cache, context.api, this);
    // The builder reads the latest balances from the read itself rather than the JSON argument,
    // falling back to an empty value.
    m_state = new QueryState(
        readOf(m_balances.query()),
        [this](const QJsonValue &, QWidget *parent) {
            return buildCards(m_balances.valueOrEmpty(), parent);
        },
        content);
    page.addSection(m_state);

    m_panels = new QWidget(content);
    m_panels->setObjectName(u"moneyPanels"_s);
    m_panelsRow = new QBoxLayout(QBoxLayout::LeftToRight, m_panels);
    m_panelsRow->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(m_panelsRow, Space::Large);
    // Hidden until showPanels finds balances to show them with.
    m_panels->hide();
    page.addSection(m_panels);

    m_register = new MoneyRegister(
        context,
        {.title = u"Money recorded"_s,
         .description = m_movesMoney ? u"Every amount in and out. Use Correct on a row to fix a "
                                       "wrong figure, or Undo to cancel it."_s
                                     : u"Every amount in and out."_s,
         .corrections = m_movesMoney},
        content);
    page.addSection(m_register);

    connect(m_balances.query(), &Query::changed, this, &CashVaultPage::showPanels);
    connect(m_holdings.query(), &Query::changed, this, &CashVaultPage::refreshHolders);
    // Run once now so the panels appear at once when the balances read already has data.
    showPanels();
}

QWidget *CashVaultPage::buildCards(const MoneyBalances &balances, QWidget *parent)
{
    auto *grid = new StatGrid(parent);
    grid->setWideColumns(3);
    grid->addCard(new StatCard(u"In the vault"_s,
                               formatMoney(balances.vault),
                               u"The company's money, however it arrived"_s,
                               grid));
    // Kept in a QPointer because the grid can be rebuilt when the balances are read again, which
    // deletes the old card.
    m_withStaff = new StatCard(u"With staff"_s, formatMoney(balances.staff), {}, grid);
    grid->addCard(m_withStaff);
    grid->addCard(new StatCard(
        u"Total money"_s, formatMoney(balances.total), u"In the vault and out with staff"_s, grid));
    // The holdings may have loaded before this card existed, so the note is filled in now.
    refreshHolders();
    return grid;
}

// The panels come once the balances are on screen, and stay through later reads of them.
void CashVaultPage::showPanels()
{
    const bool shown = m_movesMoney && m_balances->hasData();
    // The panels are made only once, so later reads of the balances keep any input in them.
    if (shown && !m_recordPanel) {
        m_recordPanel = new RecordMoneyPanel(context(), m_panels);
        m_staffPanel = new StaffMoneyPanel(context(), m_panels);
        m_panelsRow->addWidget(m_recordPanel, 1);
        m_panelsRow->addWidget(m_staffPanel, 1);
    }
    m_panels->setVisible(shown);
}

void CashVaultPage::resizeEvent(QResizeEvent *event)
{
    // The width is compared after sizes::px scales it, so the switch follows the page's zoom.
    const bool narrow = event->size().width() < sizes::px(this, kPanelsSideBySideWidth);
    m_panelsRow->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    Page::resizeEvent(event);
}

void CashVaultPage::refreshHolders()
{
    // Nothing happens until the cards exist. buildCards calls this again when they are built.
    if (m_withStaff)
        m_withStaff->setNote(holdersNote(holderCount(m_holdings.valueOrEmpty())));
}

} // namespace tamrik

#include "moc_cashvaultpage.cpp"
