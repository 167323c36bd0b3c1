/*
 * A short purchases list: a ListPanel whose table shows a ColumnModel of Purchase rows fed by the
 * recentPurchases read. The constructor builds the columns, sends "See all" and the table's links
 * to the router, connects the read's changed signal to refresh and calls refresh once. refresh
 * copies the loading state into the panel and its table, puts the loaded items into the model and
 * sets the panel's total.
 */
#include "trade/recentpurchasespanel.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "core/session/companyunits.h"
#include "trade/buygoldform.h"
#include "trade/tradereads.h"
#include "trade/types.h"
#include "trade/valuation.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Each column is a key, a header and a function from a Purchase to a cell value. The gold column
// captures units by reference, so the CompanyUnits passed in must outlive the model.
QList<Column<Purchase>> columns(const CompanyUnits &units)
{
    return {
        {u"date"_s,
         u"Date"_s,
         [](const Purchase &p) {
             return QVariant(formatDate(p.date));
         }},
        {u"reference"_s,
         u"Receipt no."_s,
         [](const Purchase &p) {
             return QVariant(formatReference(p.reference));
         }},
        {u"customer"_s,
         u"Customer"_s,
         [](const Purchase &p) {
             return QVariant(p.partyName);
         }},
        {u"gold"_s,
         u"Gold"_s,
         [&units](const Purchase &p) {
             return QVariant(units.formatWeight(p.weightMg));
         }},
        {u"paid"_s,
         u"Paid (GH\u20B5)"_s,
         [](const Purchase &p) { return QVariant(formatAmount(p.amountPesewas)); },
         true},
        {u"receipt"_s,
         {},
         [](const Purchase &p) {
             return QVariant::fromValue(
                 TableLink{u"/buy-gold/%1/receipt"_s.arg(p.id), u"Receipt"_s});
         }},
        {u"voided"_s,
         {},
         [](const Purchase &p) {
             // Voided purchases get a warning badge; all others get an empty string, so the cell
             // stays blank.
             return p.isVoided() ? QVariant::fromValue(CellBadge{Tone::Warning, u"Voided"_s})
                                 : QVariant(QString());
         }},
    };
}

} // namespace

RecentPurchasesPanel::RecentPurchasesPanel(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_read(tradereads::recentPurchases(context.cache, context.api, this))
    , m_panel(new ListPanel(u"Recent purchases"_s, this))
    , m_model(new ColumnModel<Purchase>(columns(context.units), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    m_panel->setObjectName(u"recentPurchases"_s);
    m_panel->setDescription(kRecentPurchasesDescription.toString());
    auto *seeAll = new QPushButton(kSeeAllPurchases.toString(), m_panel);
    seeAll->setObjectName(u"seeAllPurchases"_s);
    seeAll->setProperty("size", u"small"_s);
    // context is captured by reference, so the AppContext must outlive this panel.
    connect(
        seeAll, &QPushButton::clicked, this, [&context] { context.router.navigate(u"/sales"_s); });
    m_panel->addAction(seeAll);

    DataTable *table = m_panel->table();
    table->setEmptyText(kRecentPurchasesEmpty.toString());
    table->setSourceModel(m_model);
    connect(table, &DataTable::linkActivated, this, [&context](const QString &target) {
        context.router.navigate(target);
    });
    connect(m_read.query(), &Query::changed, this, &RecentPurchasesPanel::refresh);
    refresh();
}

void RecentPurchasesPanel::refresh()
{
    // Both the panel and its table take the loading state, so each can show it.
    m_panel->setLoading(m_read->isLoading());
    m_panel->table()->setLoading(m_read->isLoading());
    // Rows come from the page's items; valueOrEmpty covers the case where the read has no value.
    m_model->setRows(m_read.valueOrEmpty().items);
    // The total is the number of rows loaded here, not a count of all purchases.
    m_panel->setTotal(m_model->rowCount());
}

} // namespace tamrik

#include "moc_recentpurchasespanel.cpp"
