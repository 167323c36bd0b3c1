#include "server/payments/paymentrecord.h"

#include "server/clock.h"
#include "server/store/database.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

const QString kSelect
    = QStringLiteral("SELECT id, party_id, reference, payment_date, direction, method, "
                     "amount_pesewas, notes, group_id, "
                     "created_by, created_by_name, created_at, voided_at FROM customer_payments "
                     "WHERE company_id = ?");

PaymentRecord recordOf(const QSqlQuery &row)
{
    PaymentRecord payment;
    payment.id = row.value(0).toLongLong();
    payment.partyId = row.value(1).toLongLong();
    payment.reference = row.value(2).toString();
    payment.date = row.value(3).toString();
    payment.direction = row.value(4).toString();
    payment.method = row.value(5).toString();
    payment.amountPesewas = row.value(6).toLongLong();
    payment.notes = row.value(7).toString();
    payment.groupId = row.value(8).toString();
    payment.createdBy = row.value(9).toLongLong();
    payment.createdByName = row.value(10).toString();
    payment.createdAt = row.value(11).toLongLong();
    if (!row.value(12).isNull())
        payment.voidedAt = row.value(12).toLongLong();
    return payment;
}

} // namespace

std::optional<QString> checkPaymentDirection(const QString &direction)
{
    if (direction != QStringLiteral("to_customer") && direction != QStringLiteral("from_customer"))
        return QStringLiteral("Choose whether the customer is paid or pays us");
    return std::nullopt;
}

QJsonObject PaymentRecord::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("partyId"), partyId},
        {QStringLiteral("date"), date},
        {QStringLiteral("reference"), reference},
        {QStringLiteral("direction"), direction},
        {QStringLiteral("method"), method},
        {QStringLiteral("amountPesewas"), amountPesewas},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("createdByName"), createdByName},
        {QStringLiteral("createdAt"), isoMoment(createdAt)},
        {QStringLiteral("voidedAt"), voidedAt ? QJsonValue(isoMoment(*voidedAt)) : QJsonValue()}};
}

QList<PaymentRecord>
partyPayments(Database &db, qint64 companyId, qint64 partyId, std::optional<qint64> onlyBy)
{
    QVariantList values{companyId, partyId};
    QString sql = kSelect + QStringLiteral(" AND party_id = ?");
    if (onlyBy) {
        sql += QStringLiteral(" AND created_by = ?");
        values << *onlyBy;
    }
    QSqlQuery rows = db.exec(sql + QStringLiteral(" ORDER BY payment_date DESC, id DESC"), values);
    QList<PaymentRecord> payments;
    while (rows.next())
        payments.append(recordOf(rows));
    return payments;
}

std::optional<PaymentRecord> findPayment(Database &db, qint64 companyId, qint64 id)
{
    QSqlQuery row = db.exec(kSelect + QStringLiteral(" AND id = ?"), {companyId, id});
    if (!row.next())
        return std::nullopt;
    return recordOf(row);
}

QJsonArray paymentsJson(const QList<PaymentRecord> &payments)
{
    QJsonArray items;
    for (const PaymentRecord &payment : payments)
        items.append(payment.toJson());
    return items;
}

} // namespace tamrik::server
