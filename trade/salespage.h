#pragma once

#include "core/router/page.h"
#include "trade/tradereads.h"

#include <QPointer>

class QComboBox;
class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
class ExportButton;
class ListPanel;
class PurchaseTotalsBar;
class QueryState;
class VoidPurchase;

// The gold purchases register (/sales): for roles with reports, links to the creditors and
// debtors and cards of what the business holds and owes; the purchases paged by the server with
// their search, "Gold" filter, totals and export; voiding for roles with trade.
class SalesPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesPage)

public:
    SalesPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    ListPanel *panel() const { return m_panel; }
    QComboBox *goldFilter() const { return m_gold; }
    ExportButton *exportButton() const { return m_export; }
    PurchaseTotalsBar *totalsBar() const { return m_totals; }
    // The cards' loading and error block; none for roles without reports.
    QueryState *holdingsState() const { return m_holdingsState; }
    VoidPurchase *voiding() const { return m_voiding; }

private:
    QueryParams listQuery() const;
    bool isFiltered() const;
    void reread();
    void refresh();
    void placeRowActions();

    QString m_search;
    QString m_form;
    int m_page = 1;
    bool m_canVoid = false;

    ListPanel *m_panel;
    QComboBox *m_gold;
    ExportButton *m_export;
    PurchaseTotalsBar *m_totals;
    QueryState *m_holdingsState = nullptr;
    VoidPurchase *m_voiding;
    ColumnModel<Purchase> *m_model;
    Read<PurchaseRegisterPage> m_list;
    Read<Holdings> m_holdings;
};

} // namespace tamrik
