#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "money/types.h"

namespace tamrik {

class MoneyRegister;
class QueryState;

// My money (/my-money): what the signed-in holder holds of the company's money, and every amount
// given to them or spent by them.
class MyMoneyPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyMoneyPage)

public:
    MyMoneyPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    QueryState *holdingState() const { return m_state; }
    MoneyRegister *moneyRegister() const { return m_register; }

private:
    Read<MyHolding> m_holding;
    QueryState *m_state;
    MoneyRegister *m_register;
};

} // namespace tamrik
