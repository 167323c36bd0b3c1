#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "money/types.h"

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

private:
    QWidget *buildBalanceCards(const MoneyBalances &balances, QWidget *parent);
    void showReceived();

    Read<MoneyBalances> m_balances;
    QueryState *m_state;
    StatCard *m_received;
    CashTrendSection *m_trend;
    MoneyRegister *m_register;
};

} // namespace tamrik
