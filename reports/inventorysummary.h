#pragma once

#include "core/saving/read.h"
#include "reports/overviewrules.h"
#include "reports/types.h"
#include "stock/types.h"

#include <QWidget>

namespace tamrik {

template<class Row>
class ColumnModel;
struct AppContext;
class DataTable;

// "Gold inventory": a line per karat of the stock overview with its weight and cost, then the
// bold total of the company overview, and the link to the inventory.
class InventorySummary final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventorySummary)

public:
    explicit InventorySummary(AppContext &context, QWidget *parent = nullptr);

    void setOverview(const CompanyOverview &overview);
    DataTable *table() const { return m_table; }
    const QList<InventoryLine> &lines() const;

private:
    void refresh();

    Read<StockOverview> m_stock;
    CompanyOverview m_overview;
    DataTable *m_table;
    ColumnModel<InventoryLine> *m_model;
};

} // namespace tamrik
