/*
 * Builds the inventory page from two cached reads. The stock overview drives the four cards and
 * the two searchable tables, and the counts read drives the counts table. The overview section
 * sits inside a QueryState, which calls holdOverview once an answer arrives; the section is built
 * on the first call and refilled by showOverview after that. The counts panel is built in the
 * constructor and refilled by showCounts each time its query changes. The batches export writes
 * whichever lots the current search matches.
 */
#include "stock/inventorypage.h"

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/corereads.h"
#include "core/export/exportbutton.h"
#include "core/lists/listpanel.h"
#include "core/lists/locallist.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/saving/query.h"
#include "core/session/companyunits.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "stock/inventory.h"
#include "stock/inventorycolumns.h"
#include "stock/stockreads.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

InventoryPage::InventoryPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_overview(stockreads::overview(context.cache, context.api, this))
    , m_counts(stockreads::counts(context.cache, context.api, this))
{
    setObjectName(u"inventoryPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();
    page.addHeader(kInventoryTitle.toString(), kInventoryDescription.toString());

    // The answer's JSON handed to the builder is ignored, because showOverview reads the typed
    // value from m_overview instead.
    m_state = new QueryState(
        readOf(m_overview.query()),
        [this](const QJsonValue &, QWidget *parent) { return holdOverview(parent); },
        content);
    page.addSection(m_state);

    m_countsPanel = new ListPanel(kCountsTitle.toString(), content);
    m_countsPanel->setObjectName(u"countsPanel"_s);
    m_countsPanel->setDescription(kCountsDescription.toString());
    m_countsPanel->table()->setEmptyText(kNoCounts.toString());
    m_countList = new LocalList<StockCount>(m_countsPanel, stockCountColumns(context.units));
    // Retry on the counts panel refetches only the counts read.
    connect(m_countsPanel, &ListPanel::retryRequested, this, [this] { m_counts->refetch(); });
    connect(m_counts.query(), &Query::changed, this, &InventoryPage::showCounts);
    page.addSection(m_countsPanel);
    // Called once here so that a state already present shows before the first changed signal
    // arrives.
    showCounts();
}

QWidget *InventoryPage::buildOverviewSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Large);

    auto *grid = new StatGrid(section);
    for (const QString &label :
         {u"Weight on hand"_s, u"Recorded cost"_s, u"Open batches"_s, u"Average cost / g"_s}) {
        // Cards are created in this label order and are addressed by index 0 to 3 below and in
        // showOverview, so the labels and the indexes must stay matched.
        auto *card = new StatCard(label, {}, {}, grid);
        m_cards.append(card);
        grid->addCard(card);
    }
    // Card 0's note is missing here because showOverview sets it from each answer.
    m_cards[1]->setNote(u"What the gold on hand cost"_s);
    m_cards[2]->setNote(u"Batches with gold left"_s);
    m_cards[3]->setNote(u"Across all karats"_s);
    layout->addWidget(grid);

    m_karatPanel = new ListPanel(kKaratTableTitle.toString(), section);
    m_karatPanel->setObjectName(u"karatPanel"_s);
    m_karatPanel->enableSearch(kKaratSearch.toString());
    m_karatPanel->table()->setEmptyText(kNoGoldInStock.toString());
    // karatRowMatches and lotMatches are passed as the tables' search predicates.
    m_karats = new LocalList<KaratStock>(
        m_karatPanel, karatStockColumns(context().units), &karatRowMatches);
    layout->addWidget(m_karatPanel);

    m_batchesPanel = new ListPanel(kBatchesTitle.toString(), section);
    m_batchesPanel->setObjectName(u"batchesPanel"_s);
    m_batchesPanel->setDescription(kBatchesDescription.toString());
    m_batchesPanel->enableSearch(kBatchesSearch.toString());
    m_batchesPanel->table()->setEmptyText(kNoBatches.toString());
    m_lots = new LocalList<StockLot>(m_batchesPanel, stockLotColumns(context().units), &lotMatches);

    // The settings read is captured by value in the business-name lambda, and the name is read
    // when the lambda runs, empty until the settings are known.
    const Read<Settings> settings = corereads::settings(context().cache, context().api, this);
    // Export rows are built at once from m_lots->matching(), so the file holds only the batches
    // the current search matches, returned in an already finished future.
    m_export = new ExportButton(
        kBatchesExportFile.toString(),
        [this] { return QtFuture::makeReadyFuture(batchExportRows(m_lots->matching())); },
        {},
        m_batchesPanel);
    m_export->setObjectName(u"exportBatches"_s);
    m_export->setSmall(true);
    m_export->setNotices(&context().notices);
    m_export->setBusinessName([settings] { return settings.valueOrEmpty().businessName; });
    m_batchesPanel->addAction(m_export);
    layout->addWidget(m_batchesPanel);
    return section;
}

// Built with the first answer; later answers update it in place, so the searches and pages
// survive a refresh.
QWidget *InventoryPage::holdOverview(QWidget *parent)
{
    // The section is created only once; the parent given on later calls is not used.
    if (m_overviewSection == nullptr)
        m_overviewSection = buildOverviewSection(parent);
    showOverview();
    return m_overviewSection;
}

void InventoryPage::showOverview()
{
    // Every card and both tables are refilled from this one value on each answer.
    const StockOverview overview = m_overview.valueOrEmpty();
    const CompanyUnits &units = context().units;
    m_cards[0]->setValue(units.formatWeight(overview.totalWeightMg));
    m_cards[0]->setNote(karatGroupsNote(overview.summary.size()));
    m_cards[1]->setValue(formatMoney(overview.totalCostPesewas));
    // Open batches counts every lot in the overview, not only the rows matching the search.
    m_cards[2]->setValue(formatCount(overview.lots.size()));
    m_cards[3]->setValue(averageCostText(overview));
    m_karats->setRows(overview.summary);
    m_lots->setRows(overview.lots);
}

void InventoryPage::showCounts()
{
    // Whenever the read has a value, its rows are shown; only without one does the table take the
    // loading flag or the error's message.
    if (const std::optional<QList<StockCount>> counts = m_counts.value())
        m_countList->setRows(*counts);
    else
        m_countList->setState(m_counts->isLoading(), messageOf(m_counts->error()));
}

} // namespace tamrik

#include "moc_inventorypage.cpp"
