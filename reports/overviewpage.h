#pragma once

#include "core/router/page.h"
#include "core/saving/read.h"
#include "reports/types.h"

class QBoxLayout;

namespace tamrik {

class AggregatorSection;
class BackupWarning;
class CashTrendSection;
class GettingStarted;
class InventorySummary;
class NeedsAttention;
class OverviewCards;
class OverviewTasks;
class QueryState;
class RecentMovements;

// The overview (/overview): the task buttons, then, once the company overview has loaded, the
// backup warning, the first steps, the cards, the aggregator accounts, the cash trend, the recent
// movements, and the gold inventory beside what needs attention. A failed overview shows its
// message and "Try again" in place of everything under the task buttons.
class OverviewPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverviewPage)

public:
    OverviewPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

    OverviewTasks *tasks() const { return m_tasks; }
    QueryState *overviewState() const { return m_state; }
    BackupWarning *backupWarning() const { return m_backup; }
    GettingStarted *gettingStarted() const { return m_start; }
    OverviewCards *cards() const { return m_cards; }
    AggregatorSection *aggregatorSection() const { return m_aggregators; }
    CashTrendSection *cashTrend() const { return m_trend; }
    RecentMovements *recentMovements() const { return m_recent; }
    InventorySummary *inventory() const { return m_inventory; }
    NeedsAttention *needsAttention() const { return m_attention; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    Read<CompanyOverview> m_overview;
    OverviewTasks *m_tasks;
    QueryState *m_state;
    BackupWarning *m_backup;
    GettingStarted *m_start;
    OverviewCards *m_cards = nullptr;
    AggregatorSection *m_aggregators = nullptr;
    CashTrendSection *m_trend;
    RecentMovements *m_recent;
    InventorySummary *m_inventory;
    NeedsAttention *m_attention;
    // What shows only with the overview: the sections that are not built from it.
    QList<QWidget *> m_withOverview;
    // Side by side, or one above the other when the page is too narrow for both.
    QBoxLayout *m_pairRow;
};

} // namespace tamrik
