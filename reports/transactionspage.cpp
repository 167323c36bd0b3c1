/*
 * Builds the transactions screen: a header with an export button, totals cards, and a list panel
 * whose six filters feed one TransactionFilters value. Every filter or search change writes into
 * m_filters and calls filtersChanged, which goes back to page 1 and re-points m_list at the new
 * query. Paging re-points m_list without that reset. When m_list's query changes, refresh copies
 * rows, totals, error, loading and paging into the widgets. Export runs a separate request for the
 * whole filtered register and saves it as CSV.
 */
#include "reports/transactionspage.h"

#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/corereads.h"
#include "core/export/savefile.h"
#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/filterfield.h"
#include "core/lists/karatfilter.h"
#include "core/lists/listpanel.h"
#include "core/lists/rangeselect.h"
#include "core/lists/readsource.h"
#include "core/lists/recordedbyfilter.h"
#include "core/roles.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/session/companyunits.h"
#include "core/ui/icon.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "money/companyregister.h"
#include "money/companyregistercolumns.h"
#include "reports/transactioncards.h"
#include "reports/transactionexport.h"
#include "reports/transactionreads.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tamrik {

TransactionsPage::TransactionsPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(u"transactionsPage"_s);
    // The search starts from the address's q, so the first read already carries it.
    m_filters.search = location().queryValue(u"q"_s);
    // Decides below whether the recorded-by filter gets a place in the grid.
    const bool seeAll = context.auth.may(Capability::SeeAll);

    PageLayout page(this);
    QWidget *content = page.content();
    PageHeader *header
        = page.addHeader(u"Transactions"_s,
                         u"Every movement of gold and money between the company and anyone else"_s);
    m_export = new QPushButton(icon(u"download"_s, Theme::text()), u"Export CSV"_s, header);
    m_export->setObjectName(u"exportTransactions"_s);
    header->addAction(m_export);

    m_cards = new TransactionCards(context.units, content);
    page.addSection(m_cards);

    m_panel = new ListPanel(u"Transaction register"_s, content);
    m_panel->setObjectName(u"transactionRegister"_s);
    m_panel->enableSearch(u"Search by reference or name"_s);
    // This runs before the searchChanged connection below, so setting the starting text cannot
    // reach filtersChanged while m_list is still unset.
    m_panel->setSearchText(m_filters.search);
    // Six filters do not fit beside the search in one row: they stand in two rows of three.
    auto *filters = new QWidget(m_panel->filterRow());
    auto *grid = new QGridLayout(filters);
    grid->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(grid, Space::Medium, Space::Medium);
    // Made in the order they read, which is the order the keyboard visits them.
    const auto choiceField = [filters](const QString &label,
                                       QComboBox *&box,
                                       const QString &name,
                                       const QStringList &items) {
        // The factory writes the new combo box through box, a reference to m_movement, m_undone or
        // m_order. The activated connections below read those members, so FilterField must call
        // the factory before this returns.
        return new FilterField(
            label, [&](QWidget *field) { return box = choice(name, items, field); }, filters);
    };
    m_range = new RangeSelect({}, filters);
    // Index 0 is Everything and index i is registerKinds()[i - 1], which the movement handler
    // undoes.
    QStringList movements{u"Everything"_s};
    for (const RegisterKind &kind : registerKinds())
        movements.append(kind.label);
    FilterField *movementField
        = choiceField(u"Movement"_s, m_movement, u"movementFilter"_s, movements);
    m_karat = new KaratFilter(filters);
    m_recordedBy = new RecordedByFilter(
        seeAll,
        [this, &context] { return readOf(corereads::users(context.cache, context.api, this)); },
        filters);
    FilterField *undoneField = choiceField(
        u"Voided and undone"_s, m_undone, u"undoneFilter"_s, {u"Shown"_s, u"Hidden"_s});
    QStringList orders;
    for (const TransactionOrder &order : transactionOrders())
        orders.append(order.label);
    FilterField *orderField = choiceField(u"Order by"_s, m_order, u"orderFilter"_s, orders);
    grid->addWidget(m_range, 0, 0);
    grid->addWidget(movementField, 0, 1);
    grid->addWidget(m_karat, 0, 2);
    // With seeAll, the second row is recorded-by, undone and order in columns 0 to 2. Without it,
    // undone and order move to columns 0 and 1.
    int column = 0;
    if (seeAll)
        grid->addWidget(m_recordedBy, 1, column++);
    grid->addWidget(undoneField, 1, column++);
    grid->addWidget(orderField, 1, column);
    m_panel->addFilter(filters);

    m_model
        = new ColumnModel<RegisterRow>(companyRegisterColumns(context.units.weightUnit()), this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(u"Nothing moved in this period."_s);
    table->setRowActionEnabled(true);
    connect(table, &DataTable::rowActivated, this, [this](int row) {
        // Guards an index outside the current rows; a row with no link target does nothing.
        if (row < 0 || row >= m_model->rows().size())
            return;
        if (const std::optional<QString> target = registerLinkTarget(m_model->rows().at(row)))
            this->context().router.navigate(*target);
    });
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        this->context().router.navigate(target);
    });
    page.addSection(m_panel);

    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        m_filters.search = text;
        filtersChanged();
    });
    connect(m_range, &RangeSelect::periodChanged, this, [this](const QString &code) {
        m_filters.period = code;
        filtersChanged();
    });
    connect(m_movement, &QComboBox::activated, this, [this](int index) {
        // Example: index 0 clears the kind, and index 2 takes registerKinds()[1].code; value()
        // gives an empty code past the end.
        m_filters.kind = index > 0 ? registerKinds().value(index - 1).code : QString();
        filtersChanged();
    });
    connect(m_karat, &KaratFilter::karatChanged, this, [this](std::optional<int> karat) {
        m_filters.karat = karat;
        filtersChanged();
    });
    connect(m_recordedBy, &RecordedByFilter::userChanged, this, [this](std::optional<qint64> id) {
        m_filters.createdBy = id;
        filtersChanged();
    });
    connect(m_undone, &QComboBox::activated, this, [this](int index) {
        // Index 0 is Shown, so only it includes voided and undone entries.
        m_filters.includeUndone = index == 0;
        filtersChanged();
    });
    connect(m_order, &QComboBox::activated, this, [this](int index) {
        // The index is kept as a position in transactionOrders().
        m_filters.order = index;
        filtersChanged();
    });
    connect(m_panel, &ListPanel::pageChanged, this, [this](int page) {
        // Only the page changes here: the filters stay, and m_page is not reset to 1 as
        // filtersChanged does.
        m_page = page;
        transactionreads::showRegisterPage(
            m_list, this->context().api, transactionListQuery(m_filters, today(), m_page));
        refresh();
    });
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_list->refetch(); });
    // The frame's search opens this screen again with a new `q` while it is showing.
    connect(this, &Page::locationChanged, this, &TransactionsPage::followAddress);

    // Separate from m_list: it fetches transactionExportQuery, which takes no page, and on success
    // writes every returned item to transactions.csv.
    m_exportRun = new Mutation<QueryParams, RegisterPage>(
        context.cache,
        context.notices,
        [&api = context.api](const QueryParams &query) { return api.register_().list(query); },
        {.successText = {},
         .onSuccess =
             [this](const RegisterPage &whole) {
                 saveCsv(u"transactions.csv"_s, transactionExportRows(whole.items), window());
             }},
        this);
    connect(m_exportRun, &ApiMutation::pendingChanged, m_export, [this](bool pending) {
        // The button is off while an export runs, so a second click cannot start another.
        m_export->setEnabled(!pending);
    });
    connect(m_export, &QPushButton::clicked, this, [this] {
        m_exportRun->run(transactionExportQuery(m_filters, today()));
    });

    // Made last, after every widget and connection, from the starting filters and page 1.
    m_list = transactionreads::registerPage(
        context.cache, context.api, transactionListQuery(m_filters, today(), m_page), this);
    connect(m_list.query(), &Query::changed, this, &TransactionsPage::refresh);
    // The first refresh shows the loading state before any answer arrives.
    refresh();
}

QComboBox *
TransactionsPage::choice(const QString &name, const QStringList &choices, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(choices);
    return box;
}

void TransactionsPage::followAddress(const Location &location)
{
    // An address change that keeps the same q does nothing, so the page and the other filters are
    // kept.
    const QString search = location.queryValue(u"q"_s);
    if (search == m_filters.search)
        return;
    m_filters.search = search;
    m_panel->setSearchText(search);
    filtersChanged();
}

void TransactionsPage::filtersChanged()
{
    // Back to page 1, since the old page number may lie past the end of the new filter's results.
    m_page = 1;
    transactionreads::showRegisterPage(
        m_list, context().api, transactionListQuery(m_filters, today(), m_page));
    refresh();
}

void TransactionsPage::refresh()
{
    // A failed read of this filter shows no rows, not those of the filter before.
    const bool failed = m_list->error() && !m_list->isFetching()
                        && (!m_list->hasData() || m_list->isPreviousData());
    // Example: moving to a new filter keeps the old rows marked as previous data. If that fetch
    // fails, they are hidden and the error shown. A failed refetch of rows already current keeps
    // them and shows no error.
    const RegisterPage page = failed ? RegisterPage{} : m_list.valueOrEmpty();
    m_model->setRows(page.items);
    m_cards->setTotals(page.totals);
    m_panel->setError(failed ? messageOf(m_list->error()) : QString());
    // Loading shows only while nothing is held and the read has not failed.
    m_panel->setLoading(!m_list->hasData() && !failed);
    m_panel->setTotal(page.total);
    m_panel->setPaging(m_page, kTransactionPageSize);
}

} // namespace tamrik

#include "moc_transactionspage.cpp"
