/*
 * Builds the expenses screen and keeps its stat cards, table and paging in step with one cached
 * list read, m_list. Each filter control writes into m_filters and calls filtersChanged, which
 * returns to page 1, points m_list at the new query and redraws. A page change points it at the
 * new query without the reset. Query::changed on the read calls refresh, which fills the cards,
 * rows, paging, error and loading state from whatever the read holds. The record and void dialogs
 * are held in QPointers, and the void is saved through a Mutation whose pending state and success
 * act on the open confirmation.
 */
#include "money/expensespage.h"

#include "core/api/apiclient.h"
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
#include "core/ui/confirmdialog.h"
#include "core/ui/icon.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "money/expensecolumns.h"
#include "money/expensedialog.h"
#include "money/expenseexport.h"
#include "money/expensereads.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tamrik {

ExpensesPage::ExpensesPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
{
    setObjectName(u"expensesPage"_s);
    // The default period must be set before m_period is told its period and before the first query
    // is built from m_filters.
    m_filters.period = u"month"_s;
    // SeeAll is passed to the recorder filter and picks the count card's caption, "Everyone's" or
    // "Yours".
    const bool seeAll = context.auth.may(Capability::SeeAll);
    PageLayout page(this);
    QWidget *content = page.content();

    PageHeader *header = page.addHeader(u"Expenses"_s,
                                        u"Running costs: rent, wages, fuel, assay fees. They come "
                                        u"off net profit on the Financial report."_s);
    // Without the Record capability, m_record stays null and recordButton() returns null.
    if (context.auth.may(Capability::Record)) {
        m_record = new QPushButton(icon(u"plus"_s, Qt::white), u"Record expense"_s, header);
        m_record->setObjectName(u"recordExpense"_s);
        m_record->setProperty("variant", "primary");
        connect(m_record, &QPushButton::clicked, this, &ExpensesPage::openRecordDialog);
        header->addAction(m_record);
    }

    auto *cards = new StatGrid(content);
    m_spent = new StatCard(
        u"Spent in this period"_s, formatMoney(0), u"Voided expenses are left out"_s, cards);
    m_spent->setObjectName(u"spentCard"_s);
    m_count
        = new StatCard(u"Expenses"_s, formatCount(0), seeAll ? u"Everyone's"_s : u"Yours"_s, cards);
    m_count->setObjectName(u"expenseCountCard"_s);
    cards->addCard(m_spent);
    cards->addCard(m_count);
    page.addSection(cards);

    m_panel = new ListPanel(u"Expenses"_s, content);
    m_panel->setObjectName(u"expensesList"_s);
    m_panel->enableSearch(u"Search expenses"_s);
    m_period = new RangeSelect({}, m_panel->filterRow());
    m_period->setPeriod(m_filters.period);
    m_panel->addFilter(m_period);
    // The user list comes through a callback that opens the cached users read, with this page as
    // its owner.
    m_recordedBy = new RecordedByFilter(
        seeAll,
        [this, &context] { return readOf(corereads::users(context.cache, context.api, this)); },
        m_panel->filterRow());
    m_panel->addFilter(m_recordedBy);
    m_panel->addFilter(FilterField::choice(u"Category"_s,
                                           u"categoryFilter"_s,
                                           u"All categories"_s,
                                           expenseCategoryLabels(),
                                           m_category,
                                           m_panel->filterRow()));

    // The settings read is copied into the business-name callback so it stays alive. Until it
    // loads, valueOrEmpty gives an empty name.
    const Read<Settings> settings = corereads::settings(context.cache, context.api, this);
    m_export = new ExportButton(
        u"expenses.csv"_s,
        [this] {
            // The export reads m_filters when it runs, not when the button was made. It asks for
            // up to 100000 matches, ignores the current page, and turns the answer into rows
            // synchronously.
            return expensereads::allOf(this->context().cache,
                                       this->context().api,
                                       expenseExportQuery(m_filters, today()))
                .then(QtFuture::Launch::Sync, &expenseExportRows);
        },
        {},
        m_panel);
    m_export->setObjectName(u"exportExpenses"_s);
    m_export->setSmall(true);
    m_export->setNotices(&context.notices);
    m_export->setBusinessName([settings] { return settings.valueOrEmpty().businessName; });
    m_panel->addAction(m_export);

    // The Trade capability is passed to expenseColumns to choose the column set.
    m_model = new ColumnModel<Expense>(expenseColumns(context.auth.may(Capability::Trade)), this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(u"No expenses in this period."_s);
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        // Only a link that voidedIdOf turns into an id opens a void; any other link is ignored.
        // The id is matched only against the rows currently loaded.
        const std::optional<qint64> id = voidedIdOf(target);
        if (!id)
            return;
        for (const Expense &expense : m_model->rows()) {
            if (expense.id == *id)
                openVoid(expense);
        }
    });
    page.addSection(m_panel);

    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        m_filters.search = text;
        filtersChanged();
    });
    connect(m_period, &RangeSelect::periodChanged, this, [this](const QString &code) {
        m_filters.period = code;
        filtersChanged();
    });
    connect(m_recordedBy, &RecordedByFilter::userChanged, this, [this](std::optional<qint64> id) {
        m_filters.createdById = id;
        filtersChanged();
    });
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        // The chosen item's data becomes the category key sent to the server.
        m_filters.category = m_category->itemData(index).toString();
        filtersChanged();
    });
    connect(m_panel, &ListPanel::pageChanged, this, [this](int page) {
        m_page = page;
        expensereads::showList(
            m_list, this->context().api, expenseListQuery(m_filters, today(), m_page));
        // refresh runs at once so the table shows cached data or the loading state for the new
        // page before the answer arrives.
        refresh();
    });
    // Retry refetches the current query and leaves the filters and page unchanged.
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_list->refetch(); });

    ApiClient &api = context.api;
    // The id is sent as text. When the save succeeds, the open confirmation is accepted. If that
    // dialog is already gone, the QPointer is null and nothing happens.
    m_voidSave = new Mutation<ExpenseVoid>(
        context.cache,
        context.notices,
        [&api](const ExpenseVoid &voiding) {
            return api.expenses().void_(QString::number(voiding.id), voiding.reason);
        },
        {.successText = u"Expense voided"_s,
         .onSuccess =
             [this](const Nothing &) {
                 if (m_void)
                     m_void->accept();
             }},
        this);
    // The confirmation mirrors the mutation's pending state, if it is still open.
    connect(m_voidSave, &ApiMutation::pendingChanged, this, [this](bool pending) {
        if (m_void)
            m_void->setPending(pending);
    });

    // The read is made last, after every widget refresh touches exists. The first refresh then
    // shows cached data or the loading state.
    m_list = expensereads::list(
        context.cache, context.api, expenseListQuery(m_filters, today(), m_page), this);
    connect(m_list.query(), &Query::changed, this, &ExpensesPage::refresh);
    refresh();
}

ExpenseDialog *ExpensesPage::dialog() const
{
    return m_dialog;
}

ConfirmDialog *ExpensesPage::voidConfirmation() const
{
    return m_void;
}

void ExpensesPage::openRecordDialog()
{
    // Only one record dialog can be open at a time. A closed one is replaced with a new dialog.
    if (m_dialog && m_dialog->isOpen())
        return;
    m_dialog = new ExpenseDialog(context(), this);
    m_dialog->start();
}

void ExpensesPage::openVoid(const Expense &expense)
{
    // A second void request is ignored while a confirmation is open.
    if (m_void && m_void->isOpen())
        return;
    m_void = new ConfirmDialog({.title = voidExpenseTitle(expense),
                                .description = voidExpenseDescription(expense),
                                .confirmLabel = u"Void expense"_s,
                                .destructive = true,
                                .reasonRequired = true},
                               this);
    m_void->setObjectName(u"voidExpense"_s);
    // The expense id is captured by value, so the row copy need not outlive the dialog. The
    // connection's context is m_voidSave.
    connect(m_void,
            &ConfirmDialog::confirmed,
            m_voidSave,
            [this, id = expense.id](const QString &reason) {
                m_voidSave->run({id, reason});
            });
    connect(m_void, &ModalDialog::closed, m_void->parentWidget(), &QObject::deleteLater);
    m_void->open();
}

void ExpensesPage::filtersChanged()
{
    // Any filter change goes back to page 1, because the old page may lie past the new result's
    // end.
    m_page = 1;
    expensereads::showList(m_list, context().api, expenseListQuery(m_filters, today(), m_page));
    refresh();
}

void ExpensesPage::refresh()
{
    // While nothing has loaded, valueOrEmpty gives an empty page, so the cards read zero and the
    // table is empty.
    const ExpensePage page = m_list.valueOrEmpty();
    m_model->setRows(page.items);
    m_spent->setValue(formatMoney(page.totalPesewas));
    m_count->setValue(formatCount(page.total));
    // An error counts as a failure only when no data is held and no load is running. With older
    // data still on screen, the error stays hidden and the old rows remain.
    const bool failed = !m_list->hasData() && !m_list->isLoading() && m_list->error();
    m_panel->setError(failed ? messageOf(m_list->error()) : QString());
    // The loading state shows whenever there is no data and no failure, including before the first
    // answer.
    m_panel->setLoading(!m_list->hasData() && !failed);
    m_panel->setTotal(page.total);
    // Paging uses the client's page size of 25, not the pageSize the answer carries.
    m_panel->setPaging(m_page, kExpensePageSize);
}

} // namespace tamrik

#include "moc_expensespage.cpp"
