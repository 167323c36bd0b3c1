#pragma once

#include <QJsonArray>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;
struct Caller;

// One try at sending a purchase's receipt, as it is kept.
struct ReceiptSend
{
    qint64 purchaseId = 0;
    QString channel;
    QString recipient;
    QString status;
    QString error;
    std::optional<qint64> mailId; // the queued e-mail whose status this send shows
    qint64 sentAt = 0;
};

void storeReceiptSend(Database &db, const Caller &caller, const ReceiptSend &send);
// The purchase's sends, newest first. An e-mail's send shows how its queued message fares; the
// recipient must match, so a restored row cannot point at someone else's message.
QJsonArray receiptSendList(Database &db, qint64 companyId, qint64 purchaseId);

} // namespace tamrik::server
