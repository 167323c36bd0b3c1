/*
 * Page that holds the purchases register state (search text, gold form, page number) and builds
 * the server query from it. Each change to the search, the filter or the page sets m_page and
 * calls reread, which points the m_list read at the new query and refreshes. refresh copies the
 * read into the table model and into the panel's error, loading, paging and totals. Row buttons
 * are placed as cell widgets after each change to the table's content. The holdings cards and the
 * creditor and debtor links are built only for users who may see reports.
 */
#include "trade/salespage.h"

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/corereads.h"
#include "core/export/exportbutton.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/filterfield.h"
#include "core/lists/listpanel.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/roles.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "trade/holdingscards.h"
#include "trade/purchasecolumns.h"
#include "trade/purchaseexport.h"
#include "trade/purchaseregister.h"
#include "trade/purchaserowactions.h"
#include "trade/purchasetotalsbar.h"
#include "trade/voidpurchase.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QPushButton *
linkButton(const QString &label, const QString &target, Router &router, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    // The object name is the target without its leading slash, so "/creditors" gives "creditors".
    button->setObjectName(target.mid(1));
    button->setProperty("size", u"small"_s);
    // parent is the context object, so the connection ends with it; target is copied into the
    // lambda and router is held by reference.
    QObject::connect(
        button, &QPushButton::clicked, parent, [&router, target] { router.navigate(target); });
    return button;
}

} // namespace

SalesPage::SalesPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(u"salesPage"_s);
    const bool reports = context.auth.may(Capability::Reports);
    // Kept in a member because placeRowActions checks it for every row it builds.
    m_canVoid = context.auth.may(Capability::Trade);

    PageLayout page(this);
    QWidget *content = page.content();
    PageHeader *header = page.addHeader(kSalesTitle.toString(), kSalesDescription.toString());
    if (reports) {
        header->addAction(
            linkButton(kCreditorsLabel.toString(), u"/creditors"_s, context.router, header));
        header->addAction(
            linkButton(kDebtorsLabel.toString(), u"/debtors"_s, context.router, header));
        // The holdings read and its state block are made only here; without reports
        // m_holdingsState stays null.
        m_holdings = tradereads::holdings(context.cache, context.api, this);
        m_holdingsState = new QueryState(
            readOf(m_holdings.query()),
            [this](const QJsonValue &data, QWidget *parent) {
                return holdingsCards(
                    Holdings::fromJson(data.toObject()), this->context().units, parent);
            },
            content);
        page.addSection(m_holdingsState);
    }

    m_panel = new ListPanel(kPurchasesTitle.toString(), content);
    m_panel->setObjectName(u"purchasesPanel"_s);
    m_panel->setDescription(kPurchasesDescription.toString());
    m_panel->enableSearch(kPurchaseSearchPlaceholder.toString());
    // m_gold is assigned only inside this factory, and the activated connection below uses it.
    m_panel->addFilter(new FilterField(
        kGoldFilterLabel.toString(),
        [this](QWidget *field) {
            m_gold = new QComboBox(field);
            m_gold->setObjectName(u"goldFilter"_s);
            // Each option's value is stored as item data and read back into m_form when an item is
            // chosen.
            for (const LabelOption &option : goldFilterOptions())
                m_gold->addItem(option.label, option.value);
            return m_gold;
        },
        m_panel->filterRow()));

    // The settings read is copied into the lambda, so the business name is looked up when an
    // export runs, not now.
    const Read<Settings> settings = corereads::settings(context.cache, context.api, this);
    m_export = new ExportButton(
        kPurchasesExportFile.toString(),
        [this] {
            return tradereads::allPurchasesOf(this->context().cache,
                                              this->context().api,
                                              purchaseExportQuery(m_search, m_form))
                .then(QtFuture::Launch::Sync, &purchaseExportRows);
        },
        {},
        m_panel);
    m_export->setObjectName(u"exportPurchases"_s);
    m_export->setSmall(true);
    m_export->setNotices(&context.notices);
    m_export->setBusinessName([settings] { return settings.valueOrEmpty().businessName; });
    m_panel->addAction(m_export);

    m_model = new ColumnModel<Purchase>(purchaseColumns(context.units), this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    // Queued: a model reset clears the view's cell widgets after the table has said so.
    connect(
        table, &DataTable::contentChanged, this, &SalesPage::placeRowActions, Qt::QueuedConnection);
    page.addSection(m_panel);

    m_totals = new PurchaseTotalsBar(content);
    page.addSection(m_totals);

    m_voiding = new VoidPurchase(context, this);

    // A new search goes back to page 1, since the old page may lie past the new results.
    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        m_search = text;
        m_page = 1;
        reread();
    });
    // The chosen item's data becomes m_form; as with search, paging restarts at 1.
    connect(m_gold, &QComboBox::activated, this, [this](int index) {
        m_form = m_gold->itemData(index).toString();
        m_page = 1;
        reread();
    });
    // Changing the page keeps the search and the gold form.
    connect(m_panel, &ListPanel::pageChanged, this, [this](int page) {
        m_page = page;
        reread();
    });
    // Retry refetches the current query unchanged.
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_list->refetch(); });

    // Created after the panel, model and totals bar exist, because the first refresh uses all of
    // them.
    m_list = tradereads::purchaseRegister(context.cache, context.api, listQuery(), this);
    connect(m_list.query(), &Query::changed, this, &SalesPage::refresh);
    refresh();
}

QueryParams SalesPage::listQuery() const
{
    return purchaseListQuery(m_search, m_form, m_page);
}

bool SalesPage::isFiltered() const
{
    // A search of only spaces counts as unfiltered, so the plain empty text is shown.
    return !m_search.trimmed().isEmpty() || !m_form.isEmpty();
}

void SalesPage::reread()
{
    // Switches the read to the new parameters, then refreshes at once so the panel reflects the
    // switch without waiting for changed.
    tradereads::showPurchaseRegister(m_list, context().api, listQuery());
    refresh();
}

void SalesPage::refresh()
{
    const PurchaseRegisterPage page = m_list.valueOrEmpty();
    m_panel->table()->setEmptyText(purchasesEmptyText(isFiltered()));
    m_model->setRows(page.purchases.items);
    // An error counts as a failure only when there is no data and nothing is loading, so data
    // already loaded stays on screen after a failed refetch.
    const bool failed = !m_list->hasData() && !m_list->isLoading() && m_list->error();
    m_panel->setError(failed ? messageOf(m_list->error()) : QString());
    // Loading shows while there is no data and no failure.
    m_panel->setLoading(!m_list->hasData() && !failed);
    m_panel->setTotal(page.purchases.total);
    m_panel->setPaging(m_page, kPurchasePageSize);
    m_totals->setTotals(page.totals, context().units);
    // The totals bar is hidden until data arrives and holds at least one purchase.
    m_totals->setVisible(m_list->hasData() && page.totals.count > 0);
}

void SalesPage::placeRowActions()
{
    DataTable *table = m_panel->table();
    // Places nothing while the table's model is anything other than m_model.
    if (table->model() != m_model)
        return;
    const QList<Purchase> &rows = m_model->rows();
    for (int row = 0; row < rows.size(); ++row) {
        const Purchase &purchase = rows.at(row);
        // The id is copied into the lambdas, so they do not depend on the row, which a later
        // setRows replaces.
        const qint64 id = purchase.id;
        PurchaseRowActions::Actions actions;
        actions.openReceipt = [this, id] {
            context().router.navigate(receiptPath(id));
        };
        // Without trade, voidPurchase stays empty.
        if (m_canVoid)
            actions.voidPurchase = [this, id] {
                m_voiding->ask(id);
            };
        // A new actions widget is made for each row on every content change, because a model reset
        // clears the old ones.
        table->setIndexWidget(m_model->index(row, kPurchaseActionsColumn),
                              new PurchaseRowActions(purchase, std::move(actions)));
    }
}

} // namespace tamrik

#include "moc_salespage.cpp"
