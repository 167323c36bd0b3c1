/*
 * Shows stock per karat in a table ending in a bold total, with a link to the inventory screen.
 * The karat rows come from a stock overview read here, and the total comes from the company
 * overview passed to setOverview. A change in either reruns refresh, which replaces all the
 * model's rows through inventoryLines.
 */
#include "reports/inventorysummary.h"

#include "core/appcontext.h"
#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/router/router.h"
#include "core/saving/query.h"
#include "reports/reportsection.h"
#include "stock/stockreads.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Every column uses this, so the whole total row is bold and the karat rows stay plain.
CellTextStyle boldTotal(const InventoryLine &line)
{
    return line.total ? CellTextStyle::Bold : CellTextStyle::Plain;
}

QList<Column<InventoryLine>> inventoryColumns()
{
    return {
        {.key = u"karat"_s,
         .header = u"Karat"_s,
         .cell = [](const InventoryLine &line) { return QVariant(line.label); },
         .textStyle = boldTotal},
        {.key = u"weight"_s,
         .header = u"Weight"_s,
         .cell = [](const InventoryLine &line) { return QVariant(formatWeight(line.weightMg)); },
         .right = true,
         .textStyle = boldTotal},
        {.key = u"cost"_s,
         .header = u"Cost (GH\u20B5)"_s,
         .cell = [](const InventoryLine &line) { return QVariant(formatAmount(line.costPesewas)); },
         .right = true,
         .textStyle = boldTotal},
    };
}

} // namespace

InventorySummary::InventorySummary(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_stock(stockreads::overview(context.cache, context.api, this))
{
    setObjectName(u"inventorySummary"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *section = new ReportSection(u"Gold inventory"_s, {}, this);
    layout->addWidget(section);
    QPushButton *open = section->addLink(u"Open inventory"_s);
    // Captures the context by reference, so the context must outlive this widget.
    connect(open, &QPushButton::clicked, this, [&context] {
        context.router.navigate(u"/inventory"_s);
    });

    m_table = new DataTable(section);
    m_table->setObjectName(u"inventoryTable"_s);
    m_model = new ColumnModel<InventoryLine>(inventoryColumns(), this);
    m_table->setSourceModel(m_model);
    section->body()->addWidget(m_table);
    section->body()->addStretch(1);
    connect(m_stock.query(), &Query::changed, this, &InventorySummary::refresh);
    refresh();
}

void InventorySummary::setOverview(const CompanyOverview &overview)
{
    m_overview = overview;
    refresh();
}

const QList<InventoryLine> &InventorySummary::lines() const
{
    // These are the rows refresh last set, in table order.
    return m_model->rows();
}

// Example: two karats in the summary give three rows, the last "Total" with the overview's weight
// and cost, which are not summed from the karat rows.
void InventorySummary::refresh()
{
    // A failed stock read leaves only the total.
    m_model->setRows(inventoryLines(m_stock.valueOrEmpty().summary, m_overview));
}

} // namespace tamrik

#include "moc_inventorysummary.cpp"
