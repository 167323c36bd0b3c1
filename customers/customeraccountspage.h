#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "core/types.h"
#include "customers/accountsides.h"

#include <QPointer>

namespace tamrik {

template<class Row>
class ColumnModel;
class ExportButton;
class ListPanel;
class MoneyDialog;
class PagedView;
class StatCard;

// The open accounts on one side (/creditors or /debtors), from the same read of unsettled
// customers as the sidebar's counts: the total and the count, the customers paged here, the
// export, and the money dialog without a customer.
class CustomerAccounts final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerAccounts)

public:
    CustomerAccounts(AppContext &context,
                     const RouteMatch &match,
                     AccountSide side,
                     QWidget *parent = nullptr);

    AccountSide side() const { return m_side; }
    StatCard *totalCard() const { return m_total; }
    StatCard *countCard() const { return m_count; }
    ListPanel *panel() const { return m_panel; }
    ExportButton *exportButton() const { return m_export; }
    // The dialog open now, if any.
    MoneyDialog *moneyDialog() const;

    void openMoney();

private:
    QList<UnsettledParty> rows() const;
    void refresh();
    void showPage();

    AccountSide m_side;
    Read<UnsettledPage> m_unsettled;
    StatCard *m_total;
    StatCard *m_count;
    ListPanel *m_panel;
    ExportButton *m_export;
    ColumnModel<UnsettledParty> *m_model;
    PagedView *m_paged;
    QPointer<MoneyDialog> m_moneyDialog;
};

} // namespace tamrik
