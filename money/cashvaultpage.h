#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "money/types.h"

#include <QPointer>

class QBoxLayout;

namespace tamrik {

class MoneyRegister;
class QueryState;
class RecordMoneyPanel;
class StatCard;
class StaffMoneyPanel;

// The cash vault (/cash-vault): the company's balances, and for those who move company money the
// panels that record money received and money given to or taken back from staff, above the money
// register, whose entries they may correct and undo.
class CashVaultPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashVaultPage)

public:
    CashVaultPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    QueryState *balancesState() const { return m_state; }
    // None until the balances have loaded, and never without the money capability.
    RecordMoneyPanel *recordPanel() const { return m_recordPanel; }
    StaffMoneyPanel *staffPanel() const { return m_staffPanel; }
    MoneyRegister *moneyRegister() const { return m_register; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildCards(const MoneyBalances &balances, QWidget *parent);
    void showPanels();
    void refreshHolders();

    bool m_movesMoney;
    Read<MoneyBalances> m_balances;
    Read<QList<StaffHolding>> m_holdings;
    QueryState *m_state;
    QPointer<StatCard> m_withStaff;
    QWidget *m_panels;
    // Side by side, or one above the other when the page is too narrow for both.
    QBoxLayout *m_panelsRow;
    RecordMoneyPanel *m_recordPanel = nullptr;
    StaffMoneyPanel *m_staffPanel = nullptr;
    MoneyRegister *m_register;
};

} // namespace tamrik
