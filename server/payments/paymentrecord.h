#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;

// Money that passed between the company and a customer: to_customer paid out to them,
// from_customer settled back by them.
struct PaymentRecord
{
    qint64 id = 0;
    qint64 partyId = 0;
    QString reference;
    QString date;
    QString direction;
    QString method;
    qint64 amountPesewas = 0; // always positive; direction gives the sign
    QString notes;
    QString groupId;
    qint64 createdBy = 0;
    QString createdByName;
    qint64 createdAt = 0;
    std::optional<qint64> voidedAt;

    QJsonObject toJson() const;
};

// The two directions a payment goes.
extern const QString kToCustomer;
extern const QString kFromCustomer;

// "to_customer" or "from_customer": the message for anything else, or nothing.
std::optional<QString> checkPaymentDirection(const QString &direction);

// The customer's payments, newest first; onlyBy keeps those one user recorded.
QList<PaymentRecord>
partyPayments(Database &db, qint64 companyId, qint64 partyId, std::optional<qint64> onlyBy);
std::optional<PaymentRecord> findPayment(Database &db, qint64 companyId, qint64 id);
bool paymentReferenceTaken(Database &db, qint64 companyId, const QString &reference);
// Stores a new payment (its id and voidedAt are not read) and gives its id.
qint64 insertPayment(Database &db, qint64 companyId, const PaymentRecord &payment);
QJsonArray paymentsJson(const QList<PaymentRecord> &payments);

} // namespace tamrik::server
