#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "money/types.h"

class QBoxLayout;

namespace tamrik {

class CashTrendSection;
class MoneyRegister;
class QueryState;
class StatCard;

// Cash movement (/cash-movement): the cash and bank balances, the receipts of the cash trend
// added up, the trend itself, and the money register to read, with its Account filter.
class CashMovementPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashMovementPage)

public:
    CashMovementPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    QueryState *balancesState() const { return m_state; }
    StatCard *receivedCard() const { return m_received; }
    CashTrendSection *cashTrend() const { return m_trend; }
    MoneyRegister *moneyRegister() const { return m_register; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildBalanceCards(const MoneyBalances &balances, QWidget *parent);
    void showReceived();
    // Side by side while the three figures fit the width, else one under another.
    void placeCards(int width);

    Read<MoneyBalances> m_balances;
    QBoxLayout *m_cardsRow = nullptr;
    QueryState *m_state = nullptr;
    StatCard *m_received;
    CashTrendSection *m_trend;
    MoneyRegister *m_register;
};

} // namespace tamrik
