/*
 * Stores customer payments in the customer_payments table, reads them back and turns them into
 * JSON. Every read starts from one shared SELECT filtered by company, and paymentOf maps each
 * result row onto a PaymentRecord. partyPayments and findPayment narrow that SELECT by customer or
 * by id. insertPayment writes a new row and gives its id, and paymentReferenceTaken lets a caller
 * find an unused reference beforehand.
 */
#include "server/payments/paymentrecord.h"

#include "server/clock.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

// Ends on the company condition so callers can append further AND clauses; its first bound value
// is always the company id.
const QString kSelectPayments
    = QStringLiteral("SELECT id, party_id, reference, payment_date, direction, method, "
                     "amount_pesewas, notes, group_id, "
                     "created_by, created_by_name, created_at, voided_at FROM customer_payments "
                     "WHERE company_id = ?");

PaymentRecord paymentOf(const SqlRow &row)
{
    PaymentRecord payment;
    payment.id = row.value("id").toLongLong();
    payment.partyId = row.value("party_id").toLongLong();
    payment.reference = row.value("reference").toString();
    payment.date = row.value("payment_date").toString();
    payment.direction = row.value("direction").toString();
    payment.method = row.value("method").toString();
    payment.amountPesewas = row.value("amount_pesewas").toLongLong();
    payment.notes = row.value("notes").toString();
    payment.groupId = row.value("group_id").toString();
    payment.createdBy = row.value("created_by").toLongLong();
    payment.createdByName = row.value("created_by_name").toString();
    payment.createdAt = row.value("created_at").toLongLong();
    // A live payment has a null voided_at and leaves voidedAt empty, which toJson sends as a JSON
    // null.
    if (!row.isNull("voided_at"))
        payment.voidedAt = row.value("voided_at").toLongLong();
    return payment;
}

} // namespace

const QString kToCustomer = QStringLiteral("to_customer");
const QString kFromCustomer = QStringLiteral("from_customer");

// Any other text, including an empty string, gets the message; either valid direction gives
// nullopt.
std::optional<QString> checkPaymentDirection(const QString &direction)
{
    if (direction != kToCustomer && direction != kFromCustomer)
        return QStringLiteral("Choose whether the customer is paid or pays us");
    return std::nullopt;
}

// The date goes out as the stored text, while createdAt and voidedAt are millisecond values turned
// into ISO moments; groupId and createdBy are not sent.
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
    // Bound values follow placeholder order: company, customer, then the optional creator.
    QString sql = kSelectPayments + QStringLiteral(" AND party_id = ?");
    if (onlyBy) {
        sql += QStringLiteral(" AND created_by = ?");
        values << *onlyBy;
    }
    // Payments sharing a date are ordered by id, newest first, so the order is stable.
    QSqlQuery rows = db.exec(sql + QStringLiteral(" ORDER BY payment_date DESC, id DESC"), values);
    const SqlRow row(rows);
    QList<PaymentRecord> payments;
    while (rows.next())
        payments.append(paymentOf(row));
    return payments;
}

std::optional<PaymentRecord> findPayment(Database &db, qint64 companyId, qint64 id)
{
    // Scoped by company, so an id belonging to another company gives nullopt just like a missing
    // one.
    QSqlQuery row = db.exec(kSelectPayments + QStringLiteral(" AND id = ?"), {companyId, id});
    if (!row.next())
        return std::nullopt;
    return paymentOf(SqlRow(row));
}

bool paymentReferenceTaken(Database &db, qint64 companyId, const QString &reference)
{
    // True when the scalar lookup yields a valid value for a payment of this company with that
    // reference; references are checked within one company only.
    return db
        .scalar(QStringLiteral(
                    "SELECT id FROM customer_payments WHERE company_id = ? AND reference = ?"),
                {companyId, reference})
        .isValid();
}

qint64 insertPayment(Database &db, qint64 companyId, const PaymentRecord &payment)
{
    // Notes pass through COALESCE so a null value is stored as an empty string; the bound values
    // must stay in the column list's order.
    return db
        .scalar(QStringLiteral(
                    "INSERT INTO customer_payments (company_id, party_id, reference, payment_date, "
                    "direction, method, amount_pesewas, notes, group_id, created_by, "
                    "created_by_name, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, COALESCE(?, ''), "
                    "?, ?, ?, ?) RETURNING id"),
                {companyId,
                 payment.partyId,
                 payment.reference,
                 payment.date,
                 payment.direction,
                 payment.method,
                 payment.amountPesewas,
                 payment.notes,
                 payment.groupId,
                 payment.createdBy,
                 payment.createdByName,
                 payment.createdAt})
        .toLongLong();
}

// Keeps the input order, so a newest-first list from partyPayments stays newest first.
QJsonArray paymentsJson(const QList<PaymentRecord> &payments)
{
    QJsonArray items;
    for (const PaymentRecord &payment : payments)
        items.append(payment.toJson());
    return items;
}

} // namespace tamrik::server
