#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "stock/types.h"

namespace tamrik {

template<class Row>
class LocalList;
class ExportButton;
class ListPanel;
class QueryState;
class StatCard;

// The gold inventory (/inventory): four cards and the gold on hand by karat and by batch, each
// table searched and paged on the client, the batches export, and the stock counts. It records
// nothing. While the overview cannot be read, its loading or error state stands in place of the
// cards and the first two tables.
class InventoryPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryPage)

public:
    InventoryPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    QueryState *overviewState() const { return m_state; }
    StatCard *card(int index) const { return m_cards.value(index); }
    ListPanel *karatPanel() const { return m_karatPanel; }
    ListPanel *batchesPanel() const { return m_batchesPanel; }
    ListPanel *countsPanel() const { return m_countsPanel; }
    ExportButton *exportButton() const { return m_export; }

private:
    QWidget *buildOverviewSection(QWidget *parent);
    QWidget *holdOverview(QWidget *parent);
    void showOverview();
    void showCounts();

    Read<StockOverview> m_overview;
    Read<QList<StockCount>> m_counts;
    QWidget *m_overviewSection = nullptr;
    QList<StatCard *> m_cards;
    ListPanel *m_karatPanel = nullptr;
    ListPanel *m_batchesPanel = nullptr;
    ListPanel *m_countsPanel = nullptr;
    ExportButton *m_export = nullptr;
    LocalList<KaratStock> *m_karats = nullptr;
    LocalList<StockLot> *m_lots = nullptr;
    LocalList<StockCount> *m_countList = nullptr;
    QueryState *m_state = nullptr;
};

} // namespace tamrik
