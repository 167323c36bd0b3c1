/*
 * Shows the customer directory one server page at a time, with search, a balance filter, an
 * export, an add button and a clickable table. The search text, the balance filter and the page
 * number are held in members that listQuery turns into request parameters. Any change to them
 * calls reread, which points m_list at the new parameters and redraws. The read's changed signal
 * calls refresh, which copies the current page into the table model and sets the panel's error,
 * loading, total and paging. A matching key in the address opens the new-customer dialog through
 * openFromQuery.
 */
#include "customers/partiespage.h"

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/corereads.h"
#include "core/export/exportbutton.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/filterfield.h"
#include "core/lists/listpanel.h"
#include "core/lists/openfromquery.h"
#include "core/lists/routerlocation.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "customers/customercolumns.h"
#include "customers/customerdialog.h"
#include "customers/customerexport.h"

#include <QComboBox>
#include <QPushButton>

namespace tamrik {

PartiesPage::PartiesPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("partiesPage"));
    PageLayout page(this);
    QWidget *content = page.content();

    PageHeader *header = page.addHeader(kCustomersTitle.toString());
    auto *add = new QPushButton(kAddCustomerLabel.toString(), header);
    add->setObjectName(QStringLiteral("addCustomer"));
    add->setProperty("variant", "primary");
    connect(add, &QPushButton::clicked, this, &PartiesPage::openNewCustomer);
    header->addAction(add);

    m_panel = new ListPanel(kCustomerDirectoryTitle.toString(), content);
    m_panel->setDescription(kCustomerDirectoryDescription.toString());
    m_panel->enableSearch(kCustomerSearchPlaceholder.toString());
    m_panel->addFilter(new FilterField(
        kBalanceFilterLabel.toString(),
        [this](QWidget *field) {
            m_balance = new QComboBox(field);
            m_balance->setObjectName(QStringLiteral("balanceFilter"));
            // Each option's value is kept as item data, and the activated handler below reads it
            // back through balanceFilterOf.
            for (const LabelOption &option : balanceFilterOptions())
                m_balance->addItem(option.label, option.value);
            return m_balance;
        },
        m_panel->filterRow()));

    // The settings read is captured by value so the business name is looked up when an export
    // runs; valueOrEmpty gives an empty name until the settings arrive.
    const Read<Settings> settings = corereads::settings(context.cache, context.api, this);
    m_export = new ExportButton(
        kCustomersExportFile.toString(),
        [this] {
            // The export fetches every customer matching the current search and filter, not only
            // the shown page, because customerExportQuery is given no page number; the result is
            // mapped to rows synchronously.
            return customerreads::allOf(this->context().cache,
                                        this->context().api,
                                        customerExportQuery(m_search, m_filter))
                .then(QtFuture::Launch::Sync, &customerExportRows);
        },
        {},
        m_panel);
    m_export->setObjectName(QStringLiteral("exportCustomers"));
    m_export->setSmall(true);
    m_export->setNotices(&context.notices);
    m_export->setBusinessName([settings] { return settings.valueOrEmpty().businessName; });
    m_panel->addAction(m_export);

    m_model = new ColumnModel<Customer>(customerColumns(), this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(kNoCustomersMatch.toString());
    table->setRowActionEnabled(true);
    connect(table, &DataTable::rowActivated, this, [this](int row) {
        // The row index is checked against the model's rows before use, so an index outside 0 to
        // size-1 navigates nowhere.
        if (row >= 0 && row < m_model->rows().size())
            this->context().router.navigate(customerPath(m_model->rows().at(row).id));
    });
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        this->context().router.navigate(target);
    });
    page.addSection(m_panel);

    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        m_search = text;
        // A new search or filter goes back to page 1, since the old page number may lie past the
        // end of the narrower result.
        m_page = 1;
        reread();
    });
    connect(m_balance, &QComboBox::activated, this, [this](int index) {
        m_filter = balanceFilterOf(m_balance->itemData(index).toString());
        m_page = 1;
        reread();
    });
    connect(m_panel, &ListPanel::pageChanged, this, [this](int page) {
        m_page = page;
        reread();
    });
    // A retry repeats the current request with the same parameters, whereas reread switches to new
    // parameters.
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_list->refetch(); });

    // The first request uses the initial state: empty search, BalanceFilter::Everyone and page 1.
    m_list = customerreads::list(context.cache, context.api, listQuery(), this);
    connect(m_list.query(), &Query::changed, this, &PartiesPage::refresh);
    // Called once directly so the panel shows the loading state before any changed signal arrives.
    refresh();

    // The RouterLocation is parented to the page, which owns and deletes it.
    openFromQuery(
        *new RouterLocation(context.router, this),
        kNewCustomerQueryKey.toString(),
        [this] { openNewCustomer(); },
        this);
}

CustomerDialog *PartiesPage::dialog() const
{
    return m_dialog;
}

void PartiesPage::openNewCustomer()
{
    // Only one dialog at a time. m_dialog is a QPointer, so it reads null once a dialog has been
    // deleted, and a new one can then open.
    if (m_dialog && m_dialog->isOpen())
        return;
    // std::nullopt in place of a customer makes this a new-customer dialog, whereas PartyPage
    // passes an existing customer to edit.
    m_dialog = new CustomerDialog(context(), std::nullopt, this);
    m_dialog->start();
}

QueryParams PartiesPage::listQuery() const
{
    return customerListQuery(m_search, m_filter, m_page);
}

void PartiesPage::reread()
{
    customerreads::showList(m_list, context().api, listQuery());
    // Refreshes at once so the table and panel match the new request, often its loading state,
    // without waiting for the read to change.
    refresh();
}

void PartiesPage::refresh()
{
    // valueOrEmpty yields an empty page while nothing has loaded, which clears the table rather
    // than keeping rows from another query.
    const CustomerPage page = m_list.valueOrEmpty();
    m_model->setRows(page.items);
    // An error is shown only when there is no data at all. If stale data is present, its rows stay
    // and no error appears. For example, if the first load fails: failed is true, the message is
    // shown and loading is false.
    const bool failed = !m_list->hasData() && !m_list->isLoading() && m_list->error();
    m_panel->setError(failed ? messageOf(m_list->error()) : QString());
    m_panel->setLoading(!m_list->hasData() && !failed);
    m_panel->setTotal(page.total);
    // The page number shown comes from the page's own state, while the total comes from the server
    // response.
    m_panel->setPaging(m_page, kCustomerPageSize);
}

} // namespace tamrik

#include "moc_partiespage.cpp"
