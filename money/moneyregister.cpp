/*
 * Builds the ledger list: a ListPanel with a date range, an optional account filter and search,
 * backed by a server-paged Read whose query is rebuilt from m_filter. Each filter or page change
 * writes into m_filter, then reread() points the read at the new query and refresh() pushes the
 * current page, error and loading state into the model and panel. The read's changed signal also
 * lands in refresh(). With corrections on, two mutations back the per-row Correct and Undo
 * buttons, which placeActions() puts into the last column after each table reset; each kind of
 * dialog opens at most once at a time.
 */
#include "money/moneyregister.h"

#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/filterfield.h"
#include "core/lists/listpanel.h"
#include "core/lists/rangeselect.h"
#include "core/roles.h"
#include "core/saving/query.h"
#include "core/saving/requestid.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/sizes.h"
#include "money/correctentrydialog.h"
#include "money/ledgercolumns.h"
#include "money/moneyreads.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Object names of the two row buttons; placeActions() sets them and actionButton() finds a button
// by them, so both must use the same names.
const QString kCorrectName = u"correctEntry"_s;
const QString kUndoName = u"undoEntry"_s;

} // namespace

MoneyRegister::MoneyRegister(AppContext &context, const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_options(options)
{
    setObjectName(u"moneyRegister"_s);
    // Set before the first ledgerQuery below, so own-money mode sends mine and no account from the
    // very first read.
    m_filter.ownMoney = options.ownMoney;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_panel = new ListPanel(options.title, this);
    if (!options.description.isEmpty())
        m_panel->setDescription(options.description);
    m_panel->enableSearch(options.searchPlaceholder);
    m_range = new RangeSelect({}, m_panel->filterRow());
    m_range->setObjectName(u"ledgerRange"_s);
    m_panel->addFilter(m_range);
    // Own money has no account choice, and m_account then stays null.
    if (!options.ownMoney) {
        m_panel->addFilter(FilterField::choice(u"Account"_s,
                                               u"accountFilter"_s,
                                               u"All accounts"_s,
                                               moneyLocationLabels(),
                                               m_account,
                                               m_panel->filterRow()));
        connect(m_account, &QComboBox::activated, this, [this](int index) {
            m_filter.account = m_account->itemData(index).toString();
            // Any filter change returns to page 1, because the old page number may lie past the
            // end of the narrower result.
            m_filter.page = 1;
            reread();
        });
    }
    layout->addWidget(m_panel);

    m_model = new ColumnModel<LedgerEntry>(ledgerColumns(options.corrections), this);
    DataTable *table = m_panel->table();
    table->setSourceModel(m_model);
    table->setEmptyText(u"No money movements yet."_s);

    connect(m_panel, &ListPanel::searchChanged, this, [this](const QString &text) {
        m_filter.search = text;
        m_filter.page = 1;
        reread();
    });
    connect(m_range, &RangeSelect::periodChanged, this, [this](const QString &code) {
        m_filter.period = code;
        m_filter.page = 1;
        reread();
    });
    // Paging alone keeps the filters and only moves the page.
    connect(m_panel, &ListPanel::pageChanged, this, [this](int page) {
        m_filter.page = page;
        reread();
    });
    // Retry refetches the current query as it stands, without rebuilding it from m_filter.
    connect(m_panel, &ListPanel::retryRequested, this, [this] { m_list->refetch(); });

    // Both mutations exist only in correction mode; openCorrect and openUndo return early while
    // they are null.
    if (options.corrections) {
        m_amend = new Mutation<AmendRequest>(
            context.cache,
            context.notices,
            [&api = context.api](const AmendRequest &request) {
                return api.treasury().amend(request.toJson());
            },
            {.successText = u"Entry corrected"_s,
             .onSuccess =
                 [this](const Nothing &) {
                     // The dialog may already be gone, hence the QPointer check before accepting
                     // it on success.
                     if (m_correct)
                         m_correct->accept();
                 }},
            this);
        m_reverse = new Mutation<ReverseRequest>(
            context.cache,
            context.notices,
            [&api = context.api](const ReverseRequest &request) {
                return api.treasury().reverse(request.toJson());
            },
            {.successText = u"Reversed"_s,
             .onSuccess =
                 [this](const Nothing &) {
                     if (m_undo)
                         m_undo->accept();
                 }},
            this);
        // Keeps the confirmation's pending state in step with the reverse request while it runs.
        connect(m_reverse, &ApiMutation::pendingChanged, this, [this](bool pending) {
            if (m_undo)
                m_undo->setPending(pending);
        });
        // Queued: the table drops row widgets as it resets, after it has announced new content.
        connect(table,
                &DataTable::contentChanged,
                this,
                &MoneyRegister::placeActions,
                Qt::QueuedConnection);
    }

    // The read starts with the query of the initial filter as of today; its later changes, such as
    // a fetch finishing, reach refresh().
    m_list = moneyreads::ledger(context.cache, context.api, ledgerQuery(m_filter, today()), this);
    connect(m_list.query(), &Query::changed, this, &MoneyRegister::refresh);
    // Fills the panel at once from whatever the read already holds, for instance a cached page.
    refresh();
}

const QList<LedgerEntry> &MoneyRegister::rows() const
{
    return m_model->rows();
}

CorrectEntryDialog *MoneyRegister::correctDialog() const
{
    return m_correct;
}

ConfirmDialog *MoneyRegister::undoDialog() const
{
    return m_undo;
}

QPushButton *MoneyRegister::correctButton(int row) const
{
    return actionButton(row, kCorrectName);
}

QPushButton *MoneyRegister::undoButton(int row) const
{
    return actionButton(row, kUndoName);
}

QPushButton *MoneyRegister::actionButton(int row, const QString &name) const
{
    // No buttons exist without corrections, and rows outside the model have none.
    if (!m_options.corrections || row < 0 || row >= m_model->rowCount())
        return nullptr;
    const DataTable *table = m_panel->table();
    // The index is taken in m_model, so it only matches the table's cells when the table shows
    // m_model directly.
    if (table->model() != m_model)
        return nullptr;
    // The buttons live in a cell widget of the last column; rows that offer no correction have no
    // widget there and yield null.
    QWidget *cell = table->indexWidget(m_model->index(row, m_model->columnCount() - 1));
    return cell ? cell->findChild<QPushButton *>(name) : nullptr;
}

void MoneyRegister::openCorrect(const LedgerEntry &entry)
{
    // At most one correction dialog is open at a time; a second click while it is open does
    // nothing.
    if (!m_amend || (m_correct && m_correct->isOpen()))
        return;
    m_correct = new CorrectEntryDialog(entry, *m_amend, this);
    m_correct->start();
}

void MoneyRegister::openUndo(const LedgerEntry &entry)
{
    if (!m_reverse || (m_undo && m_undo->isOpen()))
        return;
    // The group is kept on the register rather than in the lambda, and it is cleared when the
    // dialog closes.
    m_undoGroup = entry.groupId;
    m_undo = new ConfirmDialog(
        {.title = u"Undo this movement?"_s,
         .description = u"Opposite entries are added, cancelling it out. The original stays in "
                        "the history."_s,
         .confirmLabel = u"Undo"_s,
         .destructive = true,
         .reasonRequired = true},
        this);
    m_undo->setObjectName(u"undoConfirmation"_s);
    connect(m_undo,
            &ConfirmDialog::confirmed,
            this,
            [this, requestId = newRequestId()](const QString &reason) {
                m_reverse->run({m_undoGroup, reason, requestId});
            });
    // The confirmation stands on a backdrop of the window; both go once it has closed.
    connect(m_undo, &ModalDialog::closed, m_undo->parentWidget(), &QObject::deleteLater);
    connect(m_undo, &ModalDialog::closed, this, [this] { m_undoGroup.clear(); });
    m_undo->open();
}

void MoneyRegister::reread()
{
    // Points the read at the query of the current filter, then shows at once whatever it holds for
    // that query.
    moneyreads::showLedger(m_list, m_context.api, ledgerQuery(m_filter, today()));
    refresh();
}

void MoneyRegister::refresh()
{
    const LedgerPage page = m_list.valueOrEmpty();
    m_model->setRows(page.items);
    // An error shows only when there is nothing else to show: with a page already held, a failed
    // refetch keeps the rows and shows no error. Loading shows when there is neither data nor an
    // error, for example during the first fetch.
    const bool failed = !m_list->hasData() && !m_list->isLoading() && m_list->error();
    m_panel->setError(failed ? messageOf(m_list->error()) : QString());
    m_panel->setLoading(!m_list->hasData() && !failed);
    m_panel->setTotal(page.total);
    // Paging uses the page asked for in m_filter, not one reported back by the server.
    m_panel->setPaging(m_filter.page, kLedgerPageSize);
}

void MoneyRegister::placeActions()
{
    DataTable *table = m_panel->table();
    // Row indexes come from m_model, so nothing is placed unless the table shows it directly.
    if (table->model() != m_model)
        return;
    const int column = m_model->columnCount() - 1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, column);
        const LedgerEntry &entry = m_model->rows().at(row);
        // A row that cannot be corrected loses any widget left from before, for example once its
        // entry is reversed.
        if (!offersCorrection(entry)) {
            table->setIndexWidget(index, nullptr);
            continue;
        }
        // An existing cell is kept, so repeated contentChanged signals do not stack a second set
        // of buttons.
        if (table->indexWidget(index))
            continue;
        auto *cell = new QWidget;
        auto *buttons = new QHBoxLayout(cell);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->addStretch();
        // open is a member pointer to openCorrect or openUndo. entry is copied into the click
        // handler, so each button acts on the row's entry as it was when the cell was built.
        const auto addButton = [&](const QString &name, const QString &text, auto open) {
            auto *button = new QPushButton(text, cell);
            button->setObjectName(name);
            button->setProperty("size", "small");
            connect(
                button, &QPushButton::clicked, this, [this, entry, open] { (this->*open)(entry); });
            buttons->addWidget(button);
        };
        addButton(kCorrectName, u"Correct"_s, &MoneyRegister::openCorrect);
        addButton(kUndoName, u"Undo"_s, &MoneyRegister::openUndo);
        // The view takes ownership of the cell and its buttons.
        table->setIndexWidget(index, cell);
    }
}

} // namespace tamrik

#include "moc_moneyregister.cpp"
