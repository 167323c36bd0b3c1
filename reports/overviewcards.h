#pragma once

#include "core/saving/read.h"
#include "reports/types.h"
#include "stock/types.h"

#include <QWidget>

namespace tamrik {

struct AppContext;
class StatCard;

// The overview's four cards: gold delivered today, the money held, what is owed to customers and
// the gold in stock, whose note lists the karats once the stock overview has loaded.
class OverviewCards final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverviewCards)

public:
    explicit OverviewCards(AppContext &context, QWidget *parent = nullptr);

    void setOverview(const CompanyOverview &overview);
    // The card with that label, if any.
    StatCard *card(const QString &label) const;

private:
    void showStockNote();

    Read<StockOverview> m_stock;
    StatCard *m_delivered;
    StatCard *m_money;
    StatCard *m_owed;
    StatCard *m_gold;
};

} // namespace tamrik
