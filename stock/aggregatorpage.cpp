/*
 * Shows one aggregator: a header with Edit and Gold out, summary cards, the account lines and the
 * gold deliveries. Two queries keyed by the route's id feed it. The aggregator query drives the
 * header, summary and deliveries, and the account query drives the account lines. Their changed
 * signals call refresh() and showAccount(), and the constructor calls both once. The page keeps a
 * pointer to each dialog it opens and will not open a second copy while one is open. Voiding flows
 * from a table link to a confirm dialog, then to a mutation carrying the reason and a request id.
 */
#include "stock/aggregatorpage.h"

#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/appcontext.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/locallist.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/saving/requestid.h"
#include "core/session/companyunits.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/icon.h"
#include "core/ui/pageheader.h"
#include "core/ui/pagelayout.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "stock/aggregatorcolumns.h"
#include "stock/aggregatordialog.h"
#include "stock/aggregatorregister.h"
#include "stock/aggregatorview.h"
#include "stock/goldoutdialog.h"
#include "stock/goldoutform.h"
#include "stock/stockreads.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

AggregatorPage::AggregatorPage(AppContext &context, RouteMatch match, QWidget *parent)
    : Page(context, std::move(match), parent)
    , m_id(this->match().param(u"id"_s))
    , m_aggregator(stockreads::aggregator(context.cache, context.api, m_id, this))
    , m_account(stockreads::account(context.cache, context.api, m_id, this))
{
    setObjectName(u"aggregatorPage"_s);
    PageLayout page(this);
    QWidget *content = page.content();

    auto *back = new QPushButton(icon(u"chevron-left"_s), kAggregatorsTitle.toString(), content);
    back->setObjectName(u"backToAggregators"_s);
    back->setProperty("variant", u"ghost"_s);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, [this] {
        this->context().router.navigate(u"/aggregators"_s);
    });
    page.addSection(back, Qt::AlignLeft);

    // The header starts without a title; refresh() fills it in once the aggregator is known.
    m_header = page.addHeader(QString());
    m_goldOutButton = new QPushButton(kGoldOutLabel.toString(), m_header);
    m_goldOutButton->setObjectName(u"goldOut"_s);
    m_goldOutButton->setProperty("variant", u"primary"_s);
    connect(m_goldOutButton, &QPushButton::clicked, this, &AggregatorPage::openGoldOut);
    m_editButton = new QPushButton(u"Edit"_s, m_header);
    m_editButton->setObjectName(u"editAggregator"_s);
    connect(m_editButton, &QPushButton::clicked, this, &AggregatorPage::openEdit);
    m_header->addAction(m_editButton);
    m_header->addAction(m_goldOutButton);

    // QueryState shows the aggregator query's loading or error state. When there is data it builds
    // the summary through buildSummary(), which also keeps the result in m_summary.
    m_state = new QueryState(
        readOf(m_aggregator.query()),
        [this](const QJsonValue &, QWidget *parent) { return buildSummary(parent); },
        content);
    page.addSection(m_state);

    m_accountPanel = new ListPanel(u"Account"_s, content);
    m_accountPanel->setObjectName(u"accountPanel"_s);
    m_accountPanel->setDescription(
        u"Money in and gold out in the order they happened, with the balance after each."_s);
    m_accountPanel->table()->setEmptyText(u"Nothing has passed between you yet."_s);
    m_lines = new LocalList<AccountLine>(m_accountPanel, accountLineColumns());
    // Retrying the account panel refetches only the account query.
    connect(m_accountPanel, &ListPanel::retryRequested, this, [this] { m_account->refetch(); });
    page.addSection(m_accountPanel);

    m_deliveriesPanel = new ListPanel(u"Gold deliveries"_s, content);
    m_deliveriesPanel->setObjectName(u"deliveriesPanel"_s);
    m_deliveriesPanel->setDescription(
        u"Every lot of gold handed over. Voiding one puts the gold back in stock."_s);
    m_deliveriesPanel->table()->setEmptyText(u"No gold has gone out to them yet."_s);
    m_deliveries = new LocalList<Delivery>(m_deliveriesPanel, deliveryColumns(context.units));
    // The deliveries come inside the aggregator, so retrying this panel refetches the aggregator
    // query.
    connect(
        m_deliveriesPanel, &ListPanel::retryRequested, this, [this] { m_aggregator->refetch(); });
    connect(
        m_deliveriesPanel->table(), &DataTable::linkActivated, this, [this](const QString &target) {
            // Only void targets are acted on; any other link target is ignored here.
            if (const std::optional<qint64> delivery = deliveryOfVoidTarget(target))
                askVoid(*delivery);
        });
    page.addSection(m_deliveriesPanel);

    m_voidMutation = new Mutation<DeliveryVoid>(
        context.cache,
        context.notices,
        [&api = context.api](const DeliveryVoid &request) {
            return api.aggregators().voidDelivery(
                QString::number(request.deliveryId), request.reason, request.requestId);
        },
        {.successText = u"Delivery voided"_s,
         .onSuccess =
             [this](const Nothing &) {
                 // On success the confirm dialog, if one is held, is accepted so it closes.
                 if (m_void)
                     m_void->accept();
             }},
        this);
    // The confirm dialog follows the mutation's pending state, so it shows the void in progress.
    connect(m_voidMutation, &ApiMutation::pendingChanged, this, [this](bool pending) {
        if (m_void)
            m_void->setPending(pending);
    });

    connect(m_aggregator.query(), &Query::changed, this, &AggregatorPage::refresh);
    connect(m_account.query(), &Query::changed, this, &AggregatorPage::showAccount);
    // These first calls show what the queries hold now, without waiting for a change signal.
    refresh();
    showAccount();
}

// Finds a stat card by object name. Returns null before the summary has been built.
StatCard *AggregatorPage::card(const QString &name) const
{
    return m_summary ? m_summary->findChild<StatCard *>(name) : nullptr;
}

GoldOutDialog *AggregatorPage::goldOutDialog() const
{
    return m_goldOut;
}

AggregatorDialog *AggregatorPage::editDialog() const
{
    return m_edit;
}

ConfirmDialog *AggregatorPage::voidDialog() const
{
    return m_void;
}

QWidget *AggregatorPage::buildSummary(QWidget *parent)
{
    // Built from valueOrEmpty(), so the summary can be built even when the aggregator has no
    // value.
    m_summary = aggregatorSummary(m_aggregator.valueOrEmpty(), context().units, parent);
    return m_summary;
}

// Without an aggregator the title and description are cleared and both actions are disabled. The
// deliveries table then shows the query's loading flag and error message instead of rows.
void AggregatorPage::refresh()
{
    const std::optional<Aggregator> aggregator = m_aggregator.value();
    m_header->setTitle(aggregator ? aggregator->name : QString());
    m_header->setDescription(aggregator ? aggregatorDescription(*aggregator) : QString());
    m_goldOutButton->setEnabled(aggregator.has_value());
    m_editButton->setEnabled(aggregator.has_value());
    if (aggregator)
        m_deliveries->setRows(aggregator->deliveries);
    else
        m_deliveries->setState(m_aggregator->isLoading(), messageOf(m_aggregator->error()));
}

void AggregatorPage::showAccount()
{
    if (const std::optional<AggregatorAccount> account = m_account.value())
        m_lines->setRows(account->lines);
    else
        m_lines->setState(m_account->isLoading(), messageOf(m_account->error()));
}

void AggregatorPage::openGoldOut()
{
    const std::optional<Aggregator> aggregator = m_aggregator.value();
    // Does nothing until the aggregator has loaded, or while an earlier gold-out dialog is still
    // open.
    if (!aggregator || (m_goldOut && m_goldOut->isOpen()))
        return;
    m_goldOut = new GoldOutDialog(context(), *aggregator, this);
    m_goldOut->start();
}

void AggregatorPage::openEdit()
{
    const std::optional<Aggregator> aggregator = m_aggregator.value();
    // Same rule as openGoldOut: it needs the loaded aggregator and allows only one edit dialog
    // open at a time.
    if (!aggregator || (m_edit && m_edit->isOpen()))
        return;
    m_edit = new AggregatorDialog(context(), *aggregator, this);
    m_edit->start();
}

void AggregatorPage::askVoid(qint64 deliveryId)
{
    if (m_void && m_void->isOpen())
        return;
    // The reason is required, and it reaches the mutation through the confirmed signal.
    m_void = new ConfirmDialog(
        {.title = u"Void this delivery?"_s,
         .description = u"The gold goes back into the lots it came from and its value comes off "
                        u"the account. The record stays, marked void."_s,
         .confirmLabel = u"Void delivery"_s,
         .destructive = true,
         .reasonRequired = true},
        this);
    m_void->setObjectName(u"voidDelivery"_s);
    connect(m_void,
            &ConfirmDialog::confirmed,
            this,
            [this, deliveryId, requestId = newRequestId()](const QString &reason) {
                m_voidMutation->run({deliveryId, reason, requestId});
            });
    // The dialog stands on a backdrop of the window; both go once it has closed.
    connect(m_void, &ModalDialog::closed, m_void->parentWidget(), &QObject::deleteLater);
    m_void->open();
}

} // namespace tamrik

#include "moc_aggregatorpage.cpp"
