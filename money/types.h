#pragma once

#include "core/recordpage.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The records the money screens read from the company server and the moves they send. Money is
// integer pesewas; a field the answer leaves out or sends as null reads as empty.
namespace tamrik {

// One entry of the money ledger (GET /treasury/ledger).
struct LedgerEntry
{
    qint64 id = 0;
    QString timestamp;
    // One of movementKinds(), "reversal" for an entry that cancels another, or another kind of
    // the server's.
    QString kind;
    QString account; // a money location key
    std::optional<QString> aggregatorName;
    QString reason;
    QString userName;
    qint64 deltaPesewas = 0; // positive into the location, negative out of it
    QString groupId;
    // The entry's group has been undone or corrected.
    bool reversed = false;

    static LedgerEntry fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const LedgerEntry &, const LedgerEntry &) = default;
};

using LedgerPage = RecordPage<LedgerEntry>;

// GET /treasury/balances: where the company's money is, computed by the server.
struct MoneyBalances
{
    qint64 vault = 0;
    qint64 till = 0;
    qint64 bank = 0;
    qint64 mobileMoney = 0;
    qint64 staff = 0;
    qint64 total = 0;

    static MoneyBalances fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const MoneyBalances &, const MoneyBalances &) = default;
};

// One entry of GET /treasury/staff-holdings.
struct StaffHolding
{
    qint64 staffId = 0;
    QString fullName;
    qint64 holdingPesewas = 0; // signed

    static StaffHolding fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const StaffHolding &, const StaffHolding &) = default;
};

// GET /treasury/my-holding; a missing figure counts as 0.
struct MyHolding
{
    qint64 holdingPesewas = 0;

    static MyHolding fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const MyHolding &, const MyHolding &) = default;
};

// One entry of GET /aggregators/options.
struct AggregatorOption
{
    qint64 id = 0;
    QString name;

    static AggregatorOption fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const AggregatorOption &, const AggregatorOption &) = default;
};

// POST /treasury/transfers of money an aggregator sent the company.
struct FundingRequest
{
    qint64 amountPesewas = 0;
    qint64 aggregatorId = 0;
    QString note;      // the arrival label and the note, already composed
    QString requestId; // one per opening of the form, the same when a failed save is retried

    static FundingRequest fromJson(const QJsonObject &json);
    // kind is always "aggregator_funding".
    QJsonObject toJson() const;

    friend bool operator==(const FundingRequest &, const FundingRequest &) = default;
};

// POST /treasury/staff-money.
struct StaffMoneyRequest
{
    qint64 staffId = 0;
    QString direction; // "assign" or "return"
    qint64 amountPesewas = 0;
    QString note;      // trimmed; left out of the body when empty
    QString requestId; // one per opening of the form, the same when a failed save is retried

    static StaffMoneyRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const StaffMoneyRequest &, const StaffMoneyRequest &) = default;
};

// POST /treasury/amend: the movement group recorded again at the right size.
struct AmendRequest
{
    QString groupId;
    qint64 amountPesewas = 0;
    QString reason;    // trimmed
    QString requestId; // one per opening of the form, the same when a failed save is retried

    static AmendRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const AmendRequest &, const AmendRequest &) = default;
};

// POST /treasury/reverse.
struct ReverseRequest
{
    QString groupId;
    QString reason;    // trimmed
    QString requestId; // one per opening of the form, the same when a failed save is retried

    static ReverseRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ReverseRequest &, const ReverseRequest &) = default;
};

// One row of the company register (GET /register): a movement of gold or money between the
// company and anyone else.
struct RegisterRow
{
    QString key;
    QString kind; // one of registerKinds(), or another of the server's
    QString createdAt;
    QString reference;
    QString counterparty;
    QString counterpartyKind; // "customer", "aggregator" or empty
    std::optional<qint64> partyId;
    std::optional<qint64> aggregatorId;
    std::optional<qint64> purchaseId;
    QString goldDirection; // "in", "out" or empty when no gold moved
    std::optional<qint64> weightMg;
    std::optional<qint64> karat; // none for unrefined gold
    QString moneyDirection;      // "in", "out" or empty when no money moved
    qint64 amountPesewas = 0;
    QString method; // "cash", "mobile_money", "bank" or empty
    QString createdByName;
    bool voided = false;
    bool reversal = false;

    static RegisterRow fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const RegisterRow &, const RegisterRow &) = default;
};

// The totals of the whole filtered register.
struct RegisterTotals
{
    qint64 goldInMg = 0;
    qint64 goldInPesewas = 0;
    qint64 goldOutMg = 0;
    qint64 goldOutPesewas = 0;
    qint64 moneyOutPesewas = 0;
    qint64 moneyInPesewas = 0;

    static RegisterTotals fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const RegisterTotals &, const RegisterTotals &) = default;
};

struct RegisterPage
{
    QList<RegisterRow> items;
    qint64 total = 0;
    int page = 1;
    int pageSize = 0;
    RegisterTotals totals;

    static RegisterPage fromJson(const QJsonObject &json);
};

} // namespace tamrik
