/*
 * Shows the newest register rows in a list panel, fed by a cached read. A search change points the
 * read at a new key and fetch. A retry refetches. The query's changed signal calls refresh, which
 * copies the current page into the column model and sets the panel's error, loading and total from
 * the read's state. Activating a row or a link navigates the router.
 */
#include "reports/recentmovements.h"

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/icon.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "money/companyregister.h"
#include "money/companyregistercolumns.h"
#include "reports/reportreads.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

// The read starts with an empty search; showRecentMovements later moves it to the typed one.
RecentMovements::RecentMovements(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_panel(new ListPanel(u"Recent movements"_s, this))
    , m_all(new QPushButton(u"All transactions"_s, m_panel))
    , m_model(new ColumnModel<RegisterRow>(compactRegisterColumns(), this))
    , m_list(reportreads::recentMovements(context.cache, context.api, {}, this))
{
    setObjectName(u"recentMovements"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    m_panel->setDescription(u"Gold and money, newest first"_s);
    m_panel->enableSearch(u"Search movements"_s);

    m_all->setObjectName(u"allTransactions"_s);
    m_all->setProperty("buttonSize", "small");
    m_all->setIcon(icon(u"chevron-right"_s, Theme::text()));
    sizes::setIconSize(m_all, Extent::Icon);
    // The arrow after the words.
    m_all->setLayoutDirection(Qt::RightToLeft);
    connect(m_all, &QPushButton::clicked, this, [this] {
        m_context.router.navigate(u"/transactions"_s);
    });
    m_panel->addAction(m_all);

    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(u"Nothing has moved yet."_s);
    table->setRowActionEnabled(true);
    connect(table, &DataTable::rowActivated, this, [this](int row) {
        // The activated index is checked against the model's current rows, so a negative or stale
        // index does nothing.
        if (row < 0 || row >= m_model->rows().size())
            return;
        // Rows for which registerLinkTarget yields no target open nothing.
        if (const std::optional<QString> target = registerLinkTarget(m_model->rows().at(row)))
            m_context.router.navigate(*target);
    });
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        m_context.router.navigate(target);
    });
    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        reportreads::showRecentMovements(m_list, m_context.api, text);
        // Refresh runs at once, so the panel shows the new key's state without waiting for a
        // changed signal.
        refresh();
    });
    // Only the refetch is started here; its result reaches the panel through Query::changed and
    // refresh.
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_list->refetch(); });
    connect(m_list.query(), &Query::changed, this, &RecentMovements::refresh);
    // The first refresh sets the loading state or any cached rows before the read first changes.
    refresh();
}

const QList<RegisterRow> &RecentMovements::rows() const
{
    return m_model->rows();
}

void RecentMovements::refresh()
{
    // With no data, valueOrEmpty gives an empty page, so the table is cleared and the total comes
    // from that empty page.
    const RegisterPage page = m_list.valueOrEmpty();
    m_model->setRows(page.items);
    // An error counts only when there are no rows and nothing is loading; rows already shown stay
    // up if a later fetch fails.
    const bool failed = !m_list->hasData() && !m_list->isLoading() && m_list->error();
    m_panel->setError(failed ? messageOf(m_list->error()) : QString());
    // Loading is shown whenever there is no data and no failure to report.
    m_panel->setLoading(!m_list->hasData() && !failed);
    m_panel->setTotal(page.total);
}

} // namespace tamrik

#include "moc_recentmovements.cpp"
