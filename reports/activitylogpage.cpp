/*
 * Builds the activity log page and keeps its table in step with the server. Each filter widget
 * writes its part of m_filters and calls filtersChanged, which returns to page one and points the
 * single read m_list at the new query; changing page points m_list at the same filters with
 * another page number. refresh redraws rows, error, loading state, total and paging from m_list.
 * It runs when the read's query changes and also directly after each switch. The export reads the
 * whole filtered log using the filters as they are when it runs.
 */
#include "reports/activitylogpage.h"

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/corereads.h"
#include "core/export/exportbutton.h"
#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/filterfield.h"
#include "core/lists/listpanel.h"
#include "core/lists/rangeselect.h"
#include "core/lists/readsource.h"
#include "core/lists/recordedbyfilter.h"
#include "core/roles.h"
#include "core/saving/query.h"
#include "core/ui/pagelayout.h"
#include "reports/activitycolumns.h"
#include "reports/activityreads.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace tamrik {

ActivityLogPage::ActivityLogPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(u"activityLogPage"_s);
    const bool seeAll = context.auth.may(Capability::SeeAll);

    PageLayout page(this);
    QWidget *content = page.content();
    page.addHeader(u"Activity log"_s);

    m_panel = new ListPanel(u"Activity log"_s, content);
    m_panel->setObjectName(u"activityList"_s);
    m_panel->setDescription(u"Who did what and when. Entries can't be changed or removed."_s);
    m_panel->enableSearch(u"Search activity"_s);
    m_range = new RangeSelect({}, m_panel->filterRow());
    m_panel->addFilter(m_range);
    // The filter is given a function that builds the users read, owned by this page, rather than a
    // finished list of users.
    m_recordedBy = new RecordedByFilter(
        seeAll,
        [this, &context] { return readOf(corereads::users(context.cache, context.api, this)); },
        m_panel->filterRow());
    m_panel->addFilter(m_recordedBy);
    // m_area is handed to FilterField::choice here and only used later, in the activated
    // connection, so this call must stay before that connect.
    m_panel->addFilter(FilterField::choice(u"Area"_s,
                                           u"areaFilter"_s,
                                           u"Everything"_s,
                                           activityAreaLabels(),
                                           m_area,
                                           m_panel->filterRow()));

    // The settings read is captured by value in the business-name function, so the name is taken
    // from settings when the export asks for it, not when the page is built.
    const Read<Settings> settings = corereads::settings(context.cache, context.api, this);
    m_export = new ExportButton(
        u"activity-log.csv"_s,
        [this] {
            // Uses m_filters and today() at the time of the export, not at construction. The
            // entries are then turned into CSV rows synchronously in the continuation.
            return activityreads::allOf(this->context().cache,
                                        this->context().api,
                                        activityExportQuery(m_filters, today()))
                .then(QtFuture::Launch::Sync, &activityExportRows);
        },
        {},
        m_panel);
    m_export->setObjectName(u"exportActivity"_s);
    m_export->setSmall(true);
    m_export->setNotices(&context.notices);
    m_export->setBusinessName([settings] { return settings.valueOrEmpty().businessName; });
    m_panel->addAction(m_export);

    m_model = new ColumnModel<ActivityEntry>(activityColumns(), this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(u"Nothing logged yet."_s);
    page.addSection(m_panel);

    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        m_filters.search = text;
        filtersChanged();
    });
    connect(m_range, &RangeSelect::periodChanged, this, [this](const QString &code) {
        m_filters.period = code;
        filtersChanged();
    });
    connect(m_recordedBy, &RecordedByFilter::userChanged, this, [this](std::optional<qint64> id) {
        m_filters.userId = id;
        filtersChanged();
    });
    // The item's data, not its visible text, is the area key sent to the server.
    connect(m_area, &QComboBox::activated, this, [this](int index) {
        m_filters.area = m_area->itemData(index).toString();
        filtersChanged();
    });
    // Unlike filtersChanged, paging keeps the filters and moves to the chosen page.
    connect(m_panel, &ListPanel::pageChanged, this, [this](int page) {
        m_page = page;
        activityreads::showPage(
            m_list, this->context().api, activityListQuery(m_filters, today(), m_page));
        refresh();
    });
    // Retry fetches the query m_list currently points at, with the same filters and page.
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_list->refetch(); });

    // m_list is created once, with page one and the starting filters. Later changes retarget this
    // same read through showPage, so the Query::changed connection below stays valid.
    m_list = activityreads::page(
        context.cache, context.api, activityListQuery(m_filters, today(), m_page), this);
    connect(m_list.query(), &Query::changed, this, &ActivityLogPage::refresh);
    refresh();
}

void ActivityLogPage::filtersChanged()
{
    // Any filter change goes back to page 1, because the old page may be past the new end.
    // Example: on page 4 of 100 entries, a search leaving 10 entries would otherwise ask for a
    // page 4 that has no rows.
    m_page = 1;
    activityreads::showPage(m_list, context().api, activityListQuery(m_filters, today(), m_page));
    refresh();
}

void ActivityLogPage::refresh()
{
    // A failed read of this filter shows no rows, not those of the filter before.
    const bool failed = m_list->error() && !m_list->isFetching()
                        && (!m_list->hasData() || m_list->isPreviousData());
    // When the same query's refetch fails while its own rows are shown, failed is false, so those
    // rows stay and no error is shown.
    const ActivityPage page = failed ? ActivityPage{} : m_list.valueOrEmpty();
    m_model->setRows(page.items);
    m_panel->setError(failed ? messageOf(m_list->error()) : QString());
    // Loading shows only while there is no data at all. While a new query fetches, rows from the
    // previous query stay visible without the loading state.
    m_panel->setLoading(!m_list->hasData() && !failed);
    m_panel->setTotal(page.total);
    // Paging follows m_page as the page set it, not the page number echoed in the answer.
    m_panel->setPaging(m_page, kActivityPageSize);
}

} // namespace tamrik

#include "moc_activitylogpage.cpp"
