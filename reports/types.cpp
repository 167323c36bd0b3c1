/*
 * Converts the overview and cash-trend report types to and from JSON; each toJson writes the same
 * keys and nesting that its fromJson reads.
 */
#include "reports/types.h"

#include "core/jsonfields.h"

using namespace Qt::StringLiterals;

namespace tamrik {

CustomerBalances CustomerBalances::fromJson(const QJsonObject &json)
{
    // Values go in declaration order: the owed-to-them amount and count, then the owed-by-them
    // amount and count.
    return {jsonInteger(json, "owedToThemPesewas"_L1),
            jsonInteger(json, "owedToThemCount"_L1),
            jsonInteger(json, "owedByThemPesewas"_L1),
            jsonInteger(json, "owedByThemCount"_L1)};
}

QJsonObject CustomerBalances::toJson() const
{
    return {{"owedToThemPesewas"_L1, owedToThemPesewas},
            {"owedToThemCount"_L1, owedToThemCount},
            {"owedByThemPesewas"_L1, owedByThemPesewas},
            {"owedByThemCount"_L1, owedByThemCount}};
}

AggregatorBalances AggregatorBalances::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "goldOwedPesewas"_L1),
            jsonInteger(json, "owedCount"_L1),
            jsonInteger(json, "dueFromPesewas"_L1),
            jsonInteger(json, "dueFromCount"_L1)};
}

QJsonObject AggregatorBalances::toJson() const
{
    return {{"goldOwedPesewas"_L1, goldOwedPesewas},
            {"owedCount"_L1, owedCount},
            {"dueFromPesewas"_L1, dueFromPesewas},
            {"dueFromCount"_L1, dueFromCount}};
}

CompanyOverview CompanyOverview::fromJson(const QJsonObject &json)
{
    CompanyOverview overview;
    // The money total sits inside a nested balances object, and today's and the month's figures
    // sit in their own objects, as toJson writes them back.
    overview.moneyTotalPesewas = jsonInteger(json.value("balances"_L1).toObject(), "total"_L1);
    overview.stockWeightMg = jsonInteger(json, "stockWeightMg"_L1);
    overview.stockCostPesewas = jsonInteger(json, "stockCostPesewas"_L1);
    const QJsonObject today = json.value("today"_L1).toObject();
    overview.todaySalesPesewas = jsonInteger(today, "salesPesewas"_L1);
    overview.todayGoldOutMg = jsonInteger(today, "goldOutMg"_L1);
    overview.monthSalesPesewas = jsonInteger(json.value("month"_L1).toObject(), "salesPesewas"_L1);
    // customers and aggregators stay unset unless the key holds an object; a null or a number
    // leaves them empty.
    if (const QJsonValue customers = json.value("customers"_L1); customers.isObject())
        overview.customers = CustomerBalances::fromJson(customers.toObject());
    if (const QJsonValue aggregators = json.value("aggregators"_L1); aggregators.isObject())
        overview.aggregators = AggregatorBalances::fromJson(aggregators.toObject());
    return overview;
}

QJsonObject CompanyOverview::toJson() const
{
    // Every plain field is always written, zero included; only the two optional sides may be
    // absent.
    QJsonObject json{
        {"balances"_L1, QJsonObject{{"total"_L1, moneyTotalPesewas}}},
        {"stockWeightMg"_L1, stockWeightMg},
        {"stockCostPesewas"_L1, stockCostPesewas},
        {"today"_L1,
         QJsonObject{{"salesPesewas"_L1, todaySalesPesewas}, {"goldOutMg"_L1, todayGoldOutMg}}},
        {"month"_L1, QJsonObject{{"salesPesewas"_L1, monthSalesPesewas}}}};
    // An unset side is left out rather than written as null, and fromJson reads that back as
    // unset.
    if (customers)
        json.insert("customers"_L1, customers->toJson());
    if (aggregators)
        json.insert("aggregators"_L1, aggregators->toJson());
    return json;
}

TrendPoint TrendPoint::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "date"_L1), jsonInteger(json, "inflowPesewas"_L1)};
}

QJsonObject TrendPoint::toJson() const
{
    return {{"date"_L1, date}, {"inflowPesewas"_L1, inflowPesewas}};
}

} // namespace tamrik
