/*
 * Keeps one receipt_sends row per attempt at sending a purchase's receipt and reads them back per
 * purchase. The caller's company, id and full name are written with each row, so the list shows
 * the sender's name as it was when sent. Reading left-joins mail_queue so an e-mail attempt shows
 * its queued message's current state.
 */
#include "server/purchases/receiptsends.h"

#include "server/auth/caller.h"
#include "server/clock.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QJsonObject>
#include <QSqlQuery>

namespace tamrik::server {

void storeReceiptSend(Database &db, const Caller &caller, const ReceiptSend &send)
{
    // COALESCE stores an empty string instead of NULL for recipient and error; a send without
    // mailId puts SQL NULL in mail_id.
    db.exec(QStringLiteral("INSERT INTO receipt_sends (company_id, purchase_id, channel, "
                           "recipient, status, error, sent_by, sent_by_name, sent_at, mail_id) "
                           "VALUES (?, ?, ?, COALESCE(?, ''), ?, COALESCE(?, ''), ?, ?, ?, ?)"),
            {caller.companyId,
             send.purchaseId,
             send.channel,
             send.recipient,
             send.status,
             send.error,
             caller.userId,
             caller.fullName,
             send.sentAt,
             send.mailId ? QVariant(*send.mailId) : QVariant()});
}

QJsonArray receiptSendList(Database &db, qint64 companyId, qint64 purchaseId)
{
    // A queue row counts only if both its id and recipient match; then its status and last_error
    // replace the stored ones. Equal sent_at values fall back to id, newest first.
    QSqlQuery rows = db.exec(
        QStringLiteral("SELECT r.channel, r.recipient, COALESCE(q.status, r.status) AS status, "
                       "CASE WHEN q.id IS NULL THEN r.error ELSE q.last_error END AS error, "
                       "r.sent_by_name, r.sent_at FROM receipt_sends r LEFT JOIN mail_queue q "
                       "ON q.id = r.mail_id AND q.recipient = r.recipient WHERE r.company_id = ? "
                       "AND r.purchase_id = ? ORDER BY r.sent_at DESC, r.id DESC"),
        {companyId, purchaseId});
    const SqlRow row(rows);
    QJsonArray sends;
    while (rows.next()) {
        sends.append(
            QJsonObject{{QStringLiteral("channel"), row.value("channel").toString()},
                        {QStringLiteral("recipient"), row.value("recipient").toString()},
                        {QStringLiteral("status"), row.value("status").toString()},
                        {QStringLiteral("error"), row.value("error").toString()},
                        {QStringLiteral("sentByName"), row.value("sent_by_name").toString()},
                        {QStringLiteral("sentAt"), isoMoment(row.value("sent_at").toLongLong())}});
    }
    return sends;
}

} // namespace tamrik::server
