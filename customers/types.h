#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

#include "core/recordpage.h"

// The records the customer screens read from the company server (which names a customer a party)
// and the details they send. Money is integer pesewas; a field the answer leaves out or sends as
// null reads as empty (0 or an empty text).
namespace tamrik {

// A customer as GET /parties lists it and POST /parties and PUT /parties/:id answer it.
struct Customer
{
    qint64 id = 0;
    QString code; // the customer number given by the server
    QString name;
    QString phone;
    QString email;
    QString location;
    QString idNumber;
    QString notes;
    // Above 0 the business owes the customer, below 0 the customer owes the business.
    qint64 balancePesewas = 0;
    qint64 goldValuePesewas = 0; // value of all gold supplied
    qint64 paidPesewas = 0;      // paid to the customer, net of anything settled back
    qint64 purchaseCount = 0;    // lots supplied
    QString createdAt;

    static Customer fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const Customer &, const Customer &) = default;
};

// A page of GET /parties.
using CustomerPage = RecordPage<Customer>;

// The body of POST /parties and PUT /parties/:id: every field trimmed, empty text for an empty
// field.
struct CustomerRequest
{
    QString name;
    QString phone;
    QString email;
    QString location;
    QString idNumber;
    QString notes;

    static CustomerRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const CustomerRequest &, const CustomerRequest &) = default;
};

// A payment on a customer's account. `to_customer`: paid to the customer; `from_customer`:
// settled by the customer. The amount is positive either way.
struct CustomerPayment
{
    qint64 id = 0;
    QString date;
    QString reference;
    QString direction;
    QString method; // cash, mobile_money or bank
    qint64 amountPesewas = 0;
    QString createdByName;
    QString voidedAt; // empty unless voided

    bool isVoided() const { return !voidedAt.isEmpty(); }

    static CustomerPayment fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const CustomerPayment &, const CustomerPayment &) = default;
};

// GET /parties/:id: the customer with the gold supplied and every payment on the account.
struct CustomerAccount
{
    Customer customer;
    qint64 goldWeightMg = 0;
    QList<CustomerPayment> payments;

    static CustomerAccount fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const CustomerAccount &, const CustomerAccount &) = default;
};

// One line of a statement: gold supplied (goldPesewas, with its weight) or money paid
// (paidPesewas), and the account after it.
struct StatementLine
{
    QString key;
    QString date;
    QString reference;
    QString description;
    qint64 goldPesewas = 0;
    qint64 paidPesewas = 0;
    qint64 balancePesewas = 0;
    std::optional<qint64> weightMg; // on lines of gold supplied

    static StatementLine fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const StatementLine &, const StatementLine &) = default;
};

// GET /parties/:id/statement: the lines of a period in date order, voided records left out.
struct Statement
{
    qint64 partyId = 0;
    QString partyName;
    QString partyPhone;
    QString partyLocation;
    QString from; // the period asked for; empty for an open end
    QString to;
    QString generatedOn;
    qint64 openingBalancePesewas = 0;
    qint64 closingBalancePesewas = 0;
    QList<StatementLine> lines;

    static Statement fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const Statement &, const Statement &) = default;
};

// The body of POST /parties/payments; notes are left out when empty.
struct PaymentRequest
{
    qint64 partyId = 0;
    QString date;
    QString direction;
    qint64 amountPesewas = 0;
    QString method;
    QString notes;
    QString requestId; // one per opening of the money dialog

    static PaymentRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const PaymentRequest &, const PaymentRequest &) = default;
};

} // namespace tamrik
