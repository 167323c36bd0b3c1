#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace tamrik {

// One category's expenses in the period of a profit report.
struct ExpenseCategoryTotal
{
    QString category; // an expense category code
    qint64 amountPesewas = 0;
    qint64 count = 0;

    static ExpenseCategoryTotal fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ExpenseCategoryTotal &, const ExpenseCategoryTotal &) = default;
};

// GET /reports/profit for a period: every figure is the server's, signed as it sends them.
struct ProfitReport
{
    qint64 salesPesewas = 0;
    qint64 goldOutMg = 0;
    qint64 costOfGoodsPesewas = 0;
    qint64 grossProfitPesewas = 0;
    qint64 stockAdjustmentPesewas = 0; // gold found is positive, gold missing negative
    QList<ExpenseCategoryTotal> expensesByCategory;
    qint64 expensesPesewas = 0;
    qint64 netProfitPesewas = 0;

    static ProfitReport fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ProfitReport &, const ProfitReport &) = default;
};

// What GET /reports/overview says of stock and accounts as of today. The account totals are
// magnitudes; the side is in each field's name. A missing customers or aggregators record reads 0.
struct FinancialPosition
{
    qint64 stockWeightMg = 0;
    qint64 stockCostPesewas = 0;
    qint64 owedToCustomersPesewas = 0;
    qint64 owedToCustomersCount = 0;
    qint64 owedByCustomersPesewas = 0;
    qint64 owedByCustomersCount = 0;
    qint64 owedToAggregatorsPesewas = 0;
    qint64 owedToAggregatorsCount = 0;
    qint64 dueFromAggregatorsPesewas = 0;
    qint64 dueFromAggregatorsCount = 0;

    static FinancialPosition fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const FinancialPosition &, const FinancialPosition &) = default;
};

} // namespace tamrik
