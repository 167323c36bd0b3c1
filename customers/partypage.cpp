/*
 * Shows one customer's account, chosen by the route's id: a header with buy, money, statement and
 * edit actions, four figure cards, the notes, and a paged table of payments. The account read
 * feeds a QueryState, which calls buildAccount to create the cards, notes and payments panel once
 * there is data. Payments are paged locally: the panel's page changes go to m_paged, and its
 * changed signal calls showPayments, which slices the loaded list. refreshHeader runs when the
 * account changes or the user's permissions change. The money and edit actions open dialogs, at
 * most one of each at a time.
 */
#include "customers/partypage.h"

#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pagedview.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/roles.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/ui/icon.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "customers/accountfigures.h"
#include "customers/customerdialog.h"
#include "customers/customerregister.h"
#include "customers/moneydialog.h"
#include "customers/paymentcolumns.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QPushButton *headerButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// m_account's initializer reads m_id, so m_id must be initialized first. A non-numeric id
// parameter gives 0 from toLongLong.
PartyPage::PartyPage(AppContext &context, const RouteMatch &match, QWidget *parent)
    : Page(context, match, parent)
    , m_id(match.param(u"id"_s).toLongLong())
    , m_account(customerreads::account(context.cache, context.api, m_id, this))
    , m_paged(new PagedView(PagedView::kDefaultPageSize, this))
{
    setObjectName(u"partyPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();

    auto *back = new QPushButton(icon(u"chevron-left"_s), kCustomersTitle.toString(), content);
    back->setObjectName(u"backToCustomers"_s);
    back->setProperty("variant", u"ghost"_s);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(u"/customers"_s);
    });
    page.addSection(back, Qt::AlignLeft);

    m_header = page.addHeader(QString());
    QPushButton *buy = headerButton(u"Buy gold"_s, u"buyGold"_s, m_header);
    connect(buy, &QPushButton::clicked, this, [this] {
        // The buy-gold page receives this customer's id as its party query parameter.
        this->context().router.navigate(u"/buy-gold?party="_s + QString::number(m_id));
    });
    m_header->addAction(buy);
    QPushButton *money = headerButton(u"Money"_s, u"money"_s, m_header);
    connect(money, &QPushButton::clicked, this, &PartyPage::openMoney);
    m_header->addAction(money);
    QPushButton *statement = headerButton(u"Statement"_s, u"statement"_s, m_header);
    connect(statement, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(customerPath(m_id) + u"/statement"_s);
    });
    m_header->addAction(statement);
    m_edit = headerButton(u"Edit"_s, u"edit"_s, m_header);
    m_edit->setProperty("variant", u"primary"_s);
    connect(m_edit, &QPushButton::clicked, this, &PartyPage::openEdit);
    m_header->addAction(m_edit);

    // The builder ignores the JSON value it is given and builds from m_account itself.
    m_state = new QueryState(
        readOf(m_account.query()),
        [this](const QJsonValue &, QWidget *parent) { return buildAccount(parent); },
        content);
    page.addSection(m_state);

    connect(m_account.query(), &Query::changed, this, &PartyPage::refreshHeader);
    connect(&context.auth, &AuthState::changed, this, &PartyPage::refreshHeader);
    connect(m_paged, &PagedView::changed, this, &PartyPage::showPayments);
    // Fills the header once now, since the account may already be cached and no changed signal
    // would follow.
    refreshHeader();
}

ListPanel *PartyPage::moneyPanel() const
{
    return m_panel;
}

QLabel *PartyPage::notes() const
{
    return m_notes;
}

MoneyDialog *PartyPage::moneyDialog() const
{
    return m_moneyDialog;
}

CustomerDialog *PartyPage::editDialog() const
{
    return m_editDialog;
}

QWidget *PartyPage::buildAccount(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(column, Space::Page);

    auto *grid = new StatGrid(holder);
    // The card list is cleared so that only the cards from the latest build are kept; showAccount
    // checks for exactly four.
    m_cards.clear();
    for (int i = 0; i < 4; ++i) {
        auto *card = new StatCard(QString(), QString(), QString(), grid);
        grid->addCard(card);
        m_cards.append(card);
    }
    column->addWidget(grid);

    m_notes = new QLabel(holder);
    m_notes->setObjectName(u"customerNotes"_s);
    m_notes->setWordWrap(true);
    m_notes->setProperty("mutedBox", true);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sizes::setMargins(m_notes, Space::Large, Space::Medium, Space::Large, Space::Medium);
    column->addWidget(m_notes);

    m_panel = new ListPanel(u"Money"_s, holder);
    m_panel->setDescription(u"Every payment on this account. Open the statement to see it against "
                            u"the gold, with a running balance."_s);
    // The model is parented to the panel, so it is deleted along with the panel.
    m_model = new ColumnModel<CustomerPayment>(paymentColumns(), m_panel);
    m_panel->table()->setSourceModel(m_model);
    m_panel->table()->setEmptyText(u"No money has moved on this account yet."_s);
    // Page changes go through m_paged, whose changed signal runs showPayments to fill the table.
    connect(m_panel, &ListPanel::pageChanged, m_paged, &PagedView::setPage);
    column->addWidget(m_panel);

    // Fills the new widgets at once with the account already loaded.
    showAccount();
    return holder;
}

void PartyPage::showAccount()
{
    const std::optional<CustomerAccount> account = m_account.value();
    // Does nothing before buildAccount has made the four cards or while the account is missing.
    if (!account || m_cards.size() != 4)
        return;
    const QList<AccountFigure> figures = accountFigures(*account);
    // Figure i fills card i.
    for (qsizetype i = 0; i < figures.size(); ++i) {
        m_cards[i]->setLabel(figures[i].label);
        m_cards[i]->setValue(figures[i].value);
        m_cards[i]->setNote(figures[i].note);
        m_cards[i]->setTone(figures[i].tone);
    }
    const QString notes = account->customer.notes.trimmed();
    m_notes->setText(notes);
    // Notes that are empty after trimming hide the box entirely.
    m_notes->setVisible(!notes.isEmpty());
    // Shows the payments of the page, now perhaps the last one.
    m_paged->setTotal(account->payments.size());
}

void PartyPage::showPayments()
{
    // Before buildAccount runs, or after its panel is gone, m_panel is null and there is no table
    // to fill.
    if (!m_panel)
        return;
    const QList<CustomerPayment> payments = m_account.valueOrEmpty().payments;
    // The full payment list is loaded, and m_paged picks out the rows of its current page. The
    // total below counts every payment, so the panel can work out how many pages there are.
    m_model->setRows(m_paged->rowsOf(payments));
    m_panel->setTotal(payments.size());
    m_panel->setPaging(m_paged->page(), m_paged->pageSize());
}

void PartyPage::refreshHeader()
{
    const std::optional<CustomerAccount> account = m_account.value();
    m_header->setTitle(account ? account->customer.name : QString());
    m_header->setDescription(account ? customerDescription(account->customer) : QString());
    // Edit is hidden without the Trade capability, and disabled until the account has loaded. The
    // auth connection re-runs this when permissions change.
    m_edit->setVisible(context().auth.may(Capability::Trade));
    m_edit->setEnabled(account.has_value());
}

void PartyPage::openMoney()
{
    // A second click while the dialog is open does nothing.
    if (m_moneyDialog && m_moneyDialog->isOpen())
        return;
    const std::optional<CustomerAccount> account = m_account.value();
    if (!account)
        return;
    // The dialog receives a copy of the customer as loaded when it opens.
    m_moneyDialog = new MoneyDialog(context(), account->customer, this);
    m_moneyDialog->start();
}

void PartyPage::openEdit()
{
    if (m_editDialog && m_editDialog->isOpen())
        return;
    const std::optional<CustomerAccount> account = m_account.value();
    if (!account)
        return;
    // Passing the loaded customer opens the dialog in edit mode.
    m_editDialog = new CustomerDialog(context(), account->customer, this);
    m_editDialog->start();
}

} // namespace tamrik

#include "moc_partypage.cpp"
