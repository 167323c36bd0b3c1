/*
 * Converts the financial report's records to and from JSON, field by field through jsonText and
 * jsonInteger. ProfitReport and ExpenseCategoryTotal map flat objects whose keys match their field
 * names. FinancialPosition flattens the nested "customers" and "aggregators" objects into its own
 * prefixed fields. Its toJson nests them again under the same keys, so a value written out reads
 * back to the same fields.
 */
#include "reports/financialtypes.h"

#include "core/jsonfields.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tamrik {

ExpenseCategoryTotal ExpenseCategoryTotal::fromJson(const QJsonObject &json)
{
    // The fields are read in the struct's declaration order, category, amount then count, since
    // the brace initialiser fills them positionally.
    return {jsonText(json, "category"_L1),
            jsonInteger(json, "amountPesewas"_L1),
            jsonInteger(json, "count"_L1)};
}

QJsonObject ExpenseCategoryTotal::toJson() const
{
    return {{"category"_L1, category}, {"amountPesewas"_L1, amountPesewas}, {"count"_L1, count}};
}

ProfitReport ProfitReport::fromJson(const QJsonObject &json)
{
    ProfitReport report;
    report.salesPesewas = jsonInteger(json, "salesPesewas"_L1);
    report.goldOutMg = jsonInteger(json, "goldOutMg"_L1);
    report.costOfGoodsPesewas = jsonInteger(json, "costOfGoodsPesewas"_L1);
    report.grossProfitPesewas = jsonInteger(json, "grossProfitPesewas"_L1);
    report.stockAdjustmentPesewas = jsonInteger(json, "stockAdjustmentPesewas"_L1);
    // A missing or non-array "expensesByCategory" gives no entries; an element that is not an
    // object reaches fromJson as an empty object. The server's order is kept, which is the order
    // the expense rows are listed in.
    for (const QJsonValue &entry : json.value("expensesByCategory"_L1).toArray())
        report.expensesByCategory.append(ExpenseCategoryTotal::fromJson(entry.toObject()));
    report.expensesPesewas = jsonInteger(json, "expensesPesewas"_L1);
    report.netProfitPesewas = jsonInteger(json, "netProfitPesewas"_L1);
    return report;
}

QJsonObject ProfitReport::toJson() const
{
    QJsonArray categories;
    for (const ExpenseCategoryTotal &entry : expensesByCategory)
        categories.append(entry.toJson());
    // Writes every key that fromJson reads, with the expense categories as an array of their own
    // objects.
    return {{"salesPesewas"_L1, salesPesewas},
            {"goldOutMg"_L1, goldOutMg},
            {"costOfGoodsPesewas"_L1, costOfGoodsPesewas},
            {"grossProfitPesewas"_L1, grossProfitPesewas},
            {"stockAdjustmentPesewas"_L1, stockAdjustmentPesewas},
            {"expensesByCategory"_L1, categories},
            {"expensesPesewas"_L1, expensesPesewas},
            {"netProfitPesewas"_L1, netProfitPesewas}};
}

FinancialPosition FinancialPosition::fromJson(const QJsonObject &json)
{
    // A missing or non-object "customers" or "aggregators" becomes an empty object, so the fields
    // below read from an object either way.
    const QJsonObject customers = json.value("customers"_L1).toObject();
    const QJsonObject aggregators = json.value("aggregators"_L1).toObject();
    FinancialPosition position;
    position.stockWeightMg = jsonInteger(json, "stockWeightMg"_L1);
    position.stockCostPesewas = jsonInteger(json, "stockCostPesewas"_L1);
    position.owedToCustomersPesewas = jsonInteger(customers, "owedToThemPesewas"_L1);
    position.owedToCustomersCount = jsonInteger(customers, "owedToThemCount"_L1);
    position.owedByCustomersPesewas = jsonInteger(customers, "owedByThemPesewas"_L1);
    position.owedByCustomersCount = jsonInteger(customers, "owedByThemCount"_L1);
    // The aggregator keys differ from the field names: "goldOwedPesewas" and "owedCount" fill the
    // owed-to-aggregators pair, and "dueFromPesewas" and "dueFromCount" fill the due-from pair.
    position.owedToAggregatorsPesewas = jsonInteger(aggregators, "goldOwedPesewas"_L1);
    position.owedToAggregatorsCount = jsonInteger(aggregators, "owedCount"_L1);
    position.dueFromAggregatorsPesewas = jsonInteger(aggregators, "dueFromPesewas"_L1);
    position.dueFromAggregatorsCount = jsonInteger(aggregators, "dueFromCount"_L1);
    return position;
}

QJsonObject FinancialPosition::toJson() const
{
    // Mirrors fromJson key for key, writing the flat fields back under the nested "customers" and
    // "aggregators" objects.
    return {{"stockWeightMg"_L1, stockWeightMg},
            {"stockCostPesewas"_L1, stockCostPesewas},
            {"customers"_L1,
             QJsonObject{{"owedToThemPesewas"_L1, owedToCustomersPesewas},
                         {"owedToThemCount"_L1, owedToCustomersCount},
                         {"owedByThemPesewas"_L1, owedByCustomersPesewas},
                         {"owedByThemCount"_L1, owedByCustomersCount}}},
            {"aggregators"_L1,
             QJsonObject{{"goldOwedPesewas"_L1, owedToAggregatorsPesewas},
                         {"owedCount"_L1, owedToAggregatorsCount},
                         {"dueFromPesewas"_L1, dueFromAggregatorsPesewas},
                         {"dueFromCount"_L1, dueFromAggregatorsCount}}}};
}

} // namespace tamrik
