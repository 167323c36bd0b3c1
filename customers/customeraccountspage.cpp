/*
 * Builds the page for one side of the open accounts: a header with Money, the other side and the
 * customer list, two stat cards, and a paged table with an export, all fed from one cached read of
 * unsettled customers. Each change of that read calls refresh, which fills the cards, the error or
 * loading state and the paging total. showPage runs whenever the PagedView reports a change and
 * puts the current page's slice into the model. rows() filters the read afresh on each call, so
 * the cards, table and export use the same side's customers.
 */
#include "customers/customeraccountspage.h"

#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/corereads.h"
#include "core/export/exportbutton.h"
#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pagedview.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "customers/accountcolumns.h"
#include "customers/customerregister.h"
#include "customers/moneydialog.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Shared by the three header buttons; the object name identifies each one.
QPushButton *linkButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

CustomerAccounts::CustomerAccounts(AppContext &context,
                                   const RouteMatch &match,
                                   AccountSide side,
                                   QWidget *parent)
    : Page(context, match, parent)
    , m_side(side)
    , m_paged(new PagedView(PagedView::kDefaultPageSize, this))
{
    const SideTexts &texts = sideTexts(side);
    setObjectName(side == AccountSide::Creditors ? u"creditorsPage"_s : u"debtorsPage"_s);
    // The role is known on a page the router shows: the guards let no one in before.
    m_unsettled = corereads::unsettledParties(
        context.cache, context.api, context.auth.currentRole().value_or(Role::Viewer), this);

    PageLayout page(this);
    QWidget *content = page.content();
    PageHeader *header = page.addHeader(texts.title, texts.description);
    QPushButton *money = linkButton(u"Money"_s, u"money"_s, header);
    money->setProperty("variant", u"primary"_s);
    connect(money, &QPushButton::clicked, this, &CustomerAccounts::openMoney);
    header->addAction(money);
    // The other side's texts give this button its title and route, so each side links to the side
    // named in its own texts.other.
    const SideTexts &other = sideTexts(texts.other);
    QPushButton *otherSide = linkButton(other.title, u"otherSide"_s, header);
    // The path is copied into the lambda, so the click does not read through the texts reference
    // later.
    connect(otherSide, &QPushButton::clicked, this, [this, path = other.path] {
        this->context().router.navigate(path);
    });
    header->addAction(otherSide);
    QPushButton *customers = linkButton(kCustomersTitle.toString(), u"customers"_s, header);
    connect(customers, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(u"/customers"_s);
    });
    header->addAction(customers);

    auto *grid = new StatGrid(content);
    grid->setWideColumns(2);
    // The value starts empty; refresh fills it once the read has data.
    m_total = new StatCard(texts.totalLabel, QString(), texts.totalNote, grid);
    m_total->setObjectName(u"totalCard"_s);
    m_count = new StatCard(u"Accounts open"_s, QString(), QString(), grid);
    m_count->setObjectName(u"countCard"_s);
    grid->addCard(m_total);
    grid->addCard(m_count);
    page.addSection(grid);

    m_panel = new ListPanel(texts.title, content);
    const Read<Settings> settings = corereads::settings(context.cache, context.api, this);
    // The export builds its rows only when used, from rows() as the read stands at that moment;
    // nothing is fetched, so the rows are wrapped in a ready future.
    m_export = new ExportButton(
        texts.exportFile,
        [this] { return QtFuture::makeReadyFuture(sideExportRows(m_side, rows())); },
        texts.title,
        m_panel);
    m_export->setObjectName(u"exportAccounts"_s);
    m_export->setSmall(true);
    m_export->setNotices(&context.notices);
    // The settings read is held by value in the lambda and asked for the business name only when
    // an export needs it.
    m_export->setBusinessName([settings] { return settings.valueOrEmpty().businessName; });
    m_panel->addAction(m_export);

    m_model = new ColumnModel<UnsettledParty>(accountColumns(side), this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(texts.emptyText);
    table->setRowActionEnabled(true);
    connect(table, &DataTable::rowActivated, this, [this](int row) {
        // Guards against an index outside the rows the model holds now.
        if (row >= 0 && row < m_model->rows().size())
            this->context().router.navigate(customerPath(m_model->rows().at(row).id));
    });
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        this->context().router.navigate(target);
    });
    page.addSection(m_panel);

    // Page changes flow from the panel to the PagedView and back through its changed signal to
    // showPage, which is the only place the table rows are set.
    connect(m_panel, &ListPanel::pageChanged, m_paged, &PagedView::setPage);
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_unsettled->refetch(); });
    connect(m_paged, &PagedView::changed, this, &CustomerAccounts::showPage);
    connect(m_unsettled.query(), &Query::changed, this, &CustomerAccounts::refresh);
    // Called once so the cards and the loading state show before the read's first change.
    refresh();
}

QList<UnsettledParty> CustomerAccounts::rows() const
{
    // Filtered anew on each call from the whole unsettled list; a read with no value yet gives no
    // rows.
    return sideRows(m_side, m_unsettled.valueOrEmpty().items);
}

void CustomerAccounts::refresh()
{
    const QList<UnsettledParty> all = rows();
    // Only a read with no data, not loading and holding an error counts as failed, so data kept
    // from an earlier answer hides a later error.
    const bool failed
        = !m_unsettled->hasData() && !m_unsettled->isLoading() && m_unsettled->error();
    const bool loaded = m_unsettled->hasData();
    m_total->setValue(loaded ? formatMoney(sideTotal(all)) : QString());
    // The creditors' total is tinted as a warning whenever any customer is owed money; the
    // debtors' total never is.
    m_total->setTone(m_side == AccountSide::Creditors && !all.isEmpty()
                         ? std::optional<Tone>(Tone::Warning)
                         : std::nullopt);
    m_count->setValue(loaded ? formatCount(all.size()) : QString());
    m_count->setNote(loaded ? sideCountNote(m_side, all.size()) : QString());

    m_panel->setError(failed ? messageOf(m_unsettled->error()) : QString());
    // Loading shows only while there is neither data nor a failure, so the error and the loading
    // state never show together.
    m_panel->setLoading(!loaded && !failed);
    m_paged->setTotal(all.size());
}

void CustomerAccounts::showPage()
{
    const QList<UnsettledParty> all = rows();
    // rowsOf slices the full list for the current page, so the model holds only one page while the
    // panel is given the count of all.
    m_model->setRows(m_paged->rowsOf(all));
    m_panel->setTotal(all.size());
    m_panel->setPaging(m_paged->page(), m_paged->pageSize());
}

MoneyDialog *CustomerAccounts::moneyDialog() const
{
    return m_moneyDialog;
}

void CustomerAccounts::openMoney()
{
    // A press while a dialog is open does nothing; m_moneyDialog is a QPointer, so once that
    // dialog is deleted it reads as null and a new one can open.
    if (m_moneyDialog && m_moneyDialog->isOpen())
        return;
    // std::nullopt opens the dialog without a chosen customer.
    m_moneyDialog = new MoneyDialog(context(), std::nullopt, this);
    m_moneyDialog->start();
}

} // namespace tamrik

#include "moc_customeraccountspage.cpp"
