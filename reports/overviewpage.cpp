/*
 * Builds the overview page and shows or hides its sections according to the company overview read.
 * The cards and the aggregator section are built by a QueryState on that read, so they exist only
 * once it builds its content. The other sections are built at once and then gated by refresh,
 * which runs on every change of the read. resizeEvent switches the inventory and needs-attention
 * pair between a row and a column.
 */
#include "reports/overviewpage.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/saving/query.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "reports/aggregatorsection.h"
#include "reports/backupwarning.h"
#include "reports/cashtrendsection.h"
#include "reports/gettingstarted.h"
#include "reports/inventorysummary.h"
#include "reports/needsattention.h"
#include "reports/overviewcards.h"
#include "reports/overviewrules.h"
#include "reports/overviewtasks.h"
#include "reports/recentmovements.h"
#include "reports/reportreads.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Below this page width, in design pixels, the inventory and needs attention stand one above the
// other.
constexpr int kPairSideBySideWidth = 900;

} // namespace

OverviewPage::OverviewPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_overview(reportreads::overview(context.cache, context.api, this))
{
    setObjectName(u"overviewPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();
    PageHeader *header = page.addHeader(kOverviewTitle.toString());
    // The date is formatted once, when the page is built, and is not updated afterwards.
    auto *asAt = new QLabel(u"As at "_s + formatDate(today()), header);
    asAt->setObjectName(u"asAt"_s);
    asAt->setProperty("textRole", "muted");
    header->addAction(asAt);

    m_tasks = new OverviewTasks(context, content);
    page.addSection(m_tasks);

    m_backup = new BackupWarning(context, content);
    page.addSection(m_backup);
    m_start = new GettingStarted(context, content);
    page.addSection(m_start);
    // The cards and the aggregator accounts come from the overview alone; the state is their
    // placeholder while it loads and the whole page's error when it fails.
    m_state = new QueryState(
        readOf(m_overview.query()),
        [this](const QJsonValue &, QWidget *parent) {
            auto *figures = new QWidget(parent);
            auto *column = new QVBoxLayout(figures);
            column->setContentsMargins(0, 0, 0, 0);
            sizes::setSpacing(column, Space::Page);
            // Assigned only inside this builder, so m_cards and m_aggregators stay null until the
            // state builds its content.
            m_cards = new OverviewCards(this->context(), figures);
            m_aggregators = new AggregatorSection(this->context(), figures);
            column->addWidget(m_cards);
            column->addWidget(m_aggregators);
            return figures;
        },
        content);
    page.addSection(m_state);

    m_trend = new CashTrendSection(context, {}, content);
    page.addSection(m_trend);
    m_recent = new RecentMovements(context, content);
    page.addSection(m_recent);
    auto *pair = new QWidget(content);
    m_pairRow = new QBoxLayout(QBoxLayout::LeftToRight, pair);
    m_pairRow->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(m_pairRow, Space::Page);
    m_inventory = new InventorySummary(context, pair);
    m_attention = new NeedsAttention(context, pair);
    m_pairRow->addWidget(m_inventory, 1);
    m_pairRow->addWidget(m_attention, 1);
    page.addSection(pair);
    // The trend, the recent movements and the pair load their own data, but they are shown only
    // together with the overview.
    m_withOverview = {m_trend, m_recent, pair};

    connect(m_overview.query(), &Query::changed, this, &OverviewPage::refresh);
    refresh();
}

void OverviewPage::refresh()
{
    // A loading or failed overview counts as not shown; valueOrEmpty then gives an empty overview.
    const bool shown = m_state->shown() == QueryState::Shown::Content;
    const CompanyOverview overview = m_overview.valueOrEmpty();
    // m_cards and m_aggregators are touched only here, when the content, and so both widgets,
    // exist.
    if (shown) {
        m_cards->setOverview(overview);
        m_aggregators->setBalances(overview.aggregators);
        m_aggregators->setAllowed(true);
    }
    // The first steps and the inventory get the overview either way; setAllowed(false) keeps the
    // first steps hidden.
    m_start->setOverview(overview);
    m_start->setAllowed(shown);
    m_inventory->setOverview(overview);
    m_backup->setAllowed(shown);
    for (QWidget *section : std::as_const(m_withOverview))
        section->setVisible(shown);
}

void OverviewPage::resizeEvent(QResizeEvent *event)
{
    // The threshold is scaled by sizes::px, so the 900 design pixels are compared with the page's
    // real width.
    const bool narrow = event->size().width() < sizes::px(this, kPairSideBySideWidth);
    m_pairRow->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    Page::resizeEvent(event);
}

} // namespace tamrik

#include "moc_overviewpage.cpp"
