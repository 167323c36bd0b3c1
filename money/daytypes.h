#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The day records the day-end screen reads. Amounts are signed pesewas, weights milligrams; a
// field the answer leaves out reads as 0 or empty.
namespace tamrik {

// The sign-off of a closed day.
struct DayClose
{
    QString closedByName;
    QString closedAt;
    std::optional<QString> note;

    static DayClose fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const DayClose &, const DayClose &) = default;
};

struct GoldIn
{
    qint64 count = 0;
    qint64 weightMg = 0;
    qint64 valuePesewas = 0;
    qint64 refinedCount = 0;
    qint64 topMg = 0;
    qint64 bottomMg = 0;

    static GoldIn fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const GoldIn &, const GoldIn &) = default;
};

struct GoldOut
{
    qint64 count = 0;
    qint64 weightMg = 0;
    qint64 valuePesewas = 0;
    qint64 costPesewas = 0;

    static GoldOut fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const GoldOut &, const GoldOut &) = default;
};

// Money by payment method.
struct ByMethod
{
    qint64 cash = 0;
    qint64 mobileMoney = 0;
    qint64 bank = 0;

    qint64 total() const { return cash + mobileMoney + bank; }

    static ByMethod fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ByMethod &, const ByMethod &) = default;
};

// What each money location held at the end of the day.
struct DayBalances
{
    qint64 vault = 0;
    qint64 staff = 0;
    qint64 bank = 0;
    qint64 mobileMoney = 0;
    qint64 total = 0;

    static DayBalances fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const DayBalances &, const DayBalances &) = default;
};

// GET /days/{date}: the company's day.
struct DaySummary
{
    QString date;
    std::optional<DayClose> close;
    QStringList blockers;
    GoldIn goldIn;
    GoldOut goldOut;
    qint64 marginPesewas = 0;
    ByMethod paidToCustomers;
    ByMethod settledByCustomers;
    qint64 fromAggregatorsPesewas = 0;
    qint64 expenseCount = 0;
    qint64 expensePesewas = 0;
    qint64 toStaffPesewas = 0;
    qint64 fromStaffPesewas = 0;
    qint64 unpaidGoldPesewas = 0;
    qint64 staffHoldingPesewas = 0;
    qint64 goldAddedCount = 0;
    qint64 goldAddedMg = 0;
    qint64 voidedCount = 0;
    DayBalances balances;

    static DaySummary fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const DaySummary &, const DaySummary &) = default;
};

// The company money in one person's hands over a day.
struct DayHolding
{
    qint64 openingPesewas = 0;
    qint64 receivedPesewas = 0;
    qint64 returnedPesewas = 0;
    qint64 otherPesewas = 0;
    qint64 closingPesewas = 0;

    static DayHolding fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const DayHolding &, const DayHolding &) = default;
};

// GET /days/{date}/mine: the signed-in person's part of the day.
struct OwnDaySummary
{
    QString date;
    std::optional<DayClose> close;
    GoldIn goldIn;
    ByMethod paidToCustomers;
    ByMethod settledByCustomers;
    qint64 expenseCount = 0;
    qint64 expensePesewas = 0;
    qint64 unpaidGoldPesewas = 0;
    qint64 voidedCount = 0;
    std::optional<DayHolding> holding;

    static OwnDaySummary fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const OwnDaySummary &, const OwnDaySummary &) = default;
};

// One entry of GET /days: the figures kept when the day was signed off.
struct ClosedDay
{
    QString date;
    qint64 goldInMg = 0;
    qint64 goldOutMg = 0;
    qint64 moneyOutPesewas = 0;
    qint64 moneyInPesewas = 0;
    QString closedByName;
    std::optional<QString> note;

    static ClosedDay fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ClosedDay &, const ClosedDay &) = default;
};

// The body of POST /days/close.
struct DayCloseRequest
{
    QString date;
    QString note;

    QJsonObject toJson() const;
};

// POST /days/{date}/reopen with the reason.
struct DayReopenRequest
{
    QString date;
    QString reason;
};

} // namespace tamrik
