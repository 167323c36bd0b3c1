#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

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

} // namespace tamrik
