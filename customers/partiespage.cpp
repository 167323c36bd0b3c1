#include "customers/partiespage.h"

#include "core/api/apiclient.h"
#include "core/appcontext.h"
#include "core/export/exportbutton.h"
#include "core/lists/datatable.h"
#include "core/lists/filterfield.h"
#include "core/lists/listpanel.h"
#include "core/lists/openfromquery.h"
#include "core/lists/readsource.h"
#include "core/lists/routerlocation.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "core/ui/pageheader.h"
#include "core/ui/scrollingcontent.h"
#include "core/ui/theme.h"
#include "customers/customerdialog.h"
#include "customers/customerexport.h"
#include "customers/customertablemodel.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {

// The parameter object of a list read's key: the query's values by name.
QJsonObject keyPart(const QueryParams &params)
{
    QJsonObject part;
    for (const auto &[name, value] : params.entries())
        part.insert(name, value);
    return part;
}

} // namespace

PartiesPage::PartiesPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(QStringLiteral("partiesPage"));
    QVBoxLayout *layout = scrollingContent(this);
    QWidget *content = layout->parentWidget();
    layout->setContentsMargins(Theme::px(24), Theme::px(24), Theme::px(24), Theme::px(24));
    layout->setSpacing(Theme::px(16));

    auto *header = new PageHeader(kCustomersTitle.toString(), {}, content);
    auto *add = new QPushButton(kAddCustomerLabel.toString(), header);
    add->setObjectName(QStringLiteral("addCustomer"));
    add->setProperty("variant", "primary");
    connect(add, &QPushButton::clicked, this, &PartiesPage::openNewCustomer);
    header->addAction(add);
    layout->addWidget(header);

    m_panel = new ListPanel(kCustomerDirectoryTitle.toString(), content);
    m_panel->setDescription(kCustomerDirectoryDescription.toString());
    m_panel->enableSearch(kCustomerSearchPlaceholder.toString());
    m_balance = new QComboBox(m_panel);
    m_balance->setObjectName(QStringLiteral("balanceFilter"));
    for (const LabelOption &option : balanceFilterOptions())
        m_balance->addItem(option.label, option.value);
    m_panel->addFilter(new FilterField(kBalanceFilterLabel.toString(), m_balance, m_panel));

    Query *settings = context.cache.watch(
        QJsonArray{QStringLiteral("settings")},
        [&api = context.api] { return api.settings().get(); },
        {},
        this);
    m_export = new ExportButton(
        kCustomersExportFile.toString(),
        [this] {
            const QueryParams query = customerExportQuery(m_search, m_filter);
            return this->context().api.parties().list(query).then([](const QJsonValue &answer) {
                return customerExportRows(CustomerPage::fromJson(answer.toObject()).items);
            });
        },
        {},
        m_panel);
    m_export->setObjectName(QStringLiteral("exportCustomers"));
    m_export->setSmall(true);
    m_export->setNotices(&context.notices);
    m_export->setSettings(readOf(settings));
    m_panel->addAction(m_export);

    m_model = new CustomerTableModel(this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(kNoCustomersMatch.toString());
    table->setRowActionEnabled(true);
    connect(table, &DataTable::rowActivated, this, [this](int row) {
        if (row >= 0 && row < m_model->customers().size())
            this->context().router.navigate(customerPath(m_model->customers().at(row).id));
    });
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        this->context().router.navigate(target);
    });
    layout->addWidget(m_panel);
    layout->addStretch();

    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        m_search = text;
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

    m_list = context.cache.watch(
        QJsonArray{QStringLiteral("parties"), keyPart(listQuery())},
        [&api = context.api, query = listQuery()] { return api.parties().list(query); },
        {},
        this);
    connect(m_list, &Query::changed, this, &PartiesPage::refresh);
    refresh();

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
    if (m_dialog && m_dialog->isOpen())
        return;
    m_dialog = new CustomerDialog(context(), std::nullopt, this);
    m_dialog->start();
}

QueryParams PartiesPage::listQuery() const
{
    return customerListQuery(m_search, m_filter, m_page);
}

void PartiesPage::reread()
{
    const QueryParams query = listQuery();
    m_list->setRead(QJsonArray{QStringLiteral("parties"), keyPart(query)},
                    [&api = context().api, query] { return api.parties().list(query); });
    refresh();
}

void PartiesPage::refresh()
{
    const CustomerPage page
        = m_list->hasData() ? CustomerPage::fromJson(m_list->data().toObject()) : CustomerPage{};
    m_model->setCustomers(page.items);
    const bool loading = !m_list->hasData();
    m_panel->setLoading(loading);
    m_panel->setTotal(page.total);
    m_panel->setPaging(m_page, kCustomerPageSize);
}

} // namespace tamrik
