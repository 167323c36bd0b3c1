#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik {

// The customers' side of the overview: who is owed for gold and who owes the company.
struct CustomerBalances
{
    qint64 owedToThemPesewas = 0;
    qint64 owedToThemCount = 0;
    qint64 owedByThemPesewas = 0;
    qint64 owedByThemCount = 0;

    static CustomerBalances fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const CustomerBalances &, const CustomerBalances &) = default;
};

// The aggregators' side: gold paid for in advance and gold taken before paying.
struct AggregatorBalances
{
    qint64 goldOwedPesewas = 0;
    qint64 owedCount = 0;
    qint64 dueFromPesewas = 0;
    qint64 dueFromCount = 0;

    static AggregatorBalances fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const AggregatorBalances &, const AggregatorBalances &) = default;
};

// GET /reports/overview: what the company holds, owes and is owed, and the deliveries of the day
// and the month.
struct CompanyOverview
{
    qint64 moneyTotalPesewas = 0; // balances.total
    qint64 stockWeightMg = 0;
    qint64 stockCostPesewas = 0;
    qint64 todaySalesPesewas = 0;
    qint64 todayGoldOutMg = 0;
    qint64 monthSalesPesewas = 0;
    std::optional<CustomerBalances> customers;
    std::optional<AggregatorBalances> aggregators;

    static CompanyOverview fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const CompanyOverview &, const CompanyOverview &) = default;
};

// One day of GET /reports/cash-trend.
struct TrendPoint
{
    QString date;
    qint64 inflowPesewas = 0;

    static TrendPoint fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const TrendPoint &, const TrendPoint &) = default;
};

} // namespace tamrik
