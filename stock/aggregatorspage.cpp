/*
 * Builds the aggregator register: a header with an add button, a grid of three stat cards and a
 * list panel with search, paging, export and a table. The search text and page number live in
 * m_search and m_page. A change to either calls reread, which points the read at the new query,
 * and refresh then redraws the rows, the panel state and the cards from whatever value the read
 * holds. Query::changed also triggers refresh, so loaded or failed results appear. A "new" key in
 * the address opens the add dialog on arrival.
 */
#include "stock/aggregatorspage.h"

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/corereads.h"
#include "core/export/exportbutton.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/openfromquery.h"
#include "core/lists/routerlocation.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/session/companyunits.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "stock/aggregatorcolumns.h"
#include "stock/aggregatordialog.h"
#include "stock/aggregatorregister.h"
#include "stock/stockreads.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tamrik {

AggregatorsPage::AggregatorsPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(u"aggregatorsPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();

    PageHeader *header = page.addHeader(kAggregatorsTitle.toString());
    auto *add = new QPushButton(kAddAggregatorLabel.toString(), header);
    add->setObjectName(u"addAggregator"_s);
    add->setProperty("variant", "primary");
    connect(add, &QPushButton::clicked, this, &AggregatorsPage::openNewAggregator);
    header->addAction(add);

    m_cards = new StatGrid(content);
    m_cards->setWideColumns(3);
    for (const QStringView label : {kMoneyReceivedLabel, kGoldTakenLabel, kMoneyOwedLabel}) {
        auto *card = new StatCard(label.toString(), {}, {}, m_cards);
        m_cardList.append(card);
        m_cards->addCard(card);
    }
    // The third card's note is set only here; refresh changes just its value and tone, whereas the
    // other two notes are rewritten on each refresh.
    m_cardList[2]->setNote(kWhatYouOweNote.toString());
    // The grid stays hidden until refresh finds every match on one page.
    m_cards->hide();
    page.addSection(m_cards);

    m_panel = new ListPanel(kAggregatorDirectoryTitle.toString(), content);
    m_panel->setDescription(kAggregatorDirectoryDescription.toString());
    m_panel->enableSearch(kAggregatorSearch.toString());

    // The settings read is captured by value, so the export uses the business name loaded by the
    // time it runs, or an empty one before that.
    const Read<Settings> settings = corereads::settings(context.cache, context.api, this);
    m_export = new ExportButton(
        kAggregatorsExportFile.toString(),
        [this] {
            // m_search is read when the export runs, so the file follows the current search but
            // ignores paging. The rows are converted in the same thread as the future completes.
            return stockreads::allAggregators(
                       this->context().cache, this->context().api, aggregatorExportQuery(m_search))
                .then(QtFuture::Launch::Sync, &aggregatorExportRows);
        },
        {},
        m_panel);
    m_export->setObjectName(u"exportAggregators"_s);
    m_export->setSmall(true);
    m_export->setNotices(&context.notices);
    m_export->setBusinessName([settings] { return settings.valueOrEmpty().businessName; });
    m_panel->addAction(m_export);

    m_model = new ColumnModel<Aggregator>(aggregatorColumns(), this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(kNoAggregators.toString());
    table->setRowActionEnabled(true);
    connect(table, &DataTable::rowActivated, this, [this](int row) {
        // The index is checked against the current rows, because a row signal can refer to rows
        // that a refresh has since replaced.
        if (row >= 0 && row < m_model->rows().size())
            this->context().router.navigate(aggregatorPath(m_model->rows().at(row).id));
    });
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        this->context().router.navigate(target);
    });
    page.addSection(m_panel);

    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        m_search = text;
        // A new search goes back to page 1, since the old page number may lie beyond the new
        // results.
        m_page = 1;
        reread();
    });
    connect(m_panel, &ListPanel::pageChanged, this, [this](int page) {
        m_page = page;
        reread();
    });
    // Retry refetches the current query without touching the search or the page.
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_list->refetch(); });

    m_list = stockreads::aggregators(
        context.cache, context.api, aggregatorListQuery(m_search, m_page), this);
    connect(m_list.query(), &Query::changed, this, &AggregatorsPage::refresh);
    // The first refresh shows the loading state before any change signal arrives.
    refresh();

    openFromQuery(
        *new RouterLocation(context.router, this),
        kNewAggregatorQueryKey.toString(),
        [this] { openNewAggregator(); },
        this);
}

AggregatorDialog *AggregatorsPage::dialog() const
{
    return m_dialog;
}

void AggregatorsPage::openNewAggregator()
{
    // A second request while a dialog is open is ignored. The QPointer turns null once the dialog
    // is deleted, which lets a new one be created.
    if (m_dialog && m_dialog->isOpen())
        return;
    m_dialog = new AggregatorDialog(context(), std::nullopt, this);
    m_dialog->start();
}

void AggregatorsPage::reread()
{
    stockreads::showAggregators(m_list, context().api, aggregatorListQuery(m_search, m_page));
    // Refreshing right after switching queries shows the new query's state at once, whether that
    // is a value or loading.
    refresh();
}

void AggregatorsPage::refresh()
{
    const std::optional<AggregatorList> page = m_list.value();
    m_model->setRows(page ? page->items : QList<Aggregator>());
    // The failure state needs no value, no load in progress and an error. A value still held while
    // a refetch fails keeps its rows and shows no error.
    const bool failed = !page && !m_list->isLoading() && m_list->error();
    m_panel->setError(failed ? messageOf(m_list->error()) : QString());
    // Loading is shown whenever there is no value and no failure.
    m_panel->setLoading(!page && !failed);
    m_panel->setTotal(page ? page->total : 0);
    m_panel->setPaging(m_page, kAggregatorPageSize);

    // Cards come only from a complete result: 3 of a total of 3 shows them, while any result split
    // over pages hides the grid.
    const std::optional<AggregatorCards> cards = page ? aggregatorCards(*page) : std::nullopt;
    m_cards->setVisible(cards.has_value());
    if (!cards)
        return;
    m_cardList[0]->setValue(formatMoney(cards->receivedPesewas));
    m_cardList[0]->setNote(moneyReceivedNote(m_search));
    m_cardList[1]->setValue(context().units.formatWeight(cards->deliveredMg));
    m_cardList[1]->setNote(worthNote(cards->deliveredPesewas));
    m_cardList[2]->setValue(formatMoney(cards->owedPesewas));
    // The warning tone appears only when something is owed; nullopt clears any earlier tone.
    m_cardList[2]->setTone(cards->owedPesewas > 0 ? std::optional(Tone::Warning) : std::nullopt);
}

} // namespace tamrik

#include "moc_aggregatorspage.cpp"
