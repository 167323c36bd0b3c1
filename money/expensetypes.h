#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The expense records the expenses screen reads and the bodies it sends. Money is integer
// pesewas; a field the answer leaves out or sends as null reads as empty.
namespace tamrik {

// One expense of GET /expenses.
struct Expense
{
    qint64 id = 0;
    QString reference;
    QString date;
    QString category;
    QString description;
    QString payee; // empty when none was given
    QString method;
    QString paidFrom; // "vault", or "staff": the recorder's own holding
    qint64 amountPesewas = 0;
    QString createdByName;
    std::optional<QString> voidedAt;

    bool isVoided() const { return voidedAt.has_value(); }

    static Expense fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const Expense &, const Expense &) = default;
};

// GET /expenses: one page, the count of every match and the sum of those not voided.
struct ExpensePage
{
    QList<Expense> items;
    qint64 total = 0;
    int page = 1;
    int pageSize = 0;
    qint64 totalPesewas = 0;

    static ExpensePage fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ExpensePage &, const ExpensePage &) = default;
};

// The body of POST /expenses: texts trimmed, an empty payee left out.
struct ExpenseRequest
{
    QString date;
    QString category;
    QString payee;
    QString description;
    qint64 amountPesewas = 0;
    QString method;
    QString requestId;

    static ExpenseRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ExpenseRequest &, const ExpenseRequest &) = default;
};

// POST /expenses/{id}/void with the reason.
struct ExpenseVoid
{
    qint64 id = 0;
    QString reason;
};

} // namespace tamrik
