#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

namespace tamrik::server {

class Database;

// The customer's account over a period ({from, to} dates, each optional): gold supplied and money
// paid in date order with the balance after each line, the balance before the period and at its
// end. Voided and undone records are left out. Throws 404 for a customer outside the company and
// 422 for an unreadable date.
QJsonObject customerStatement(Database &db,
                              qint64 companyId,
                              qint64 partyId,
                              const QMap<QString, QString> &query,
                              const QString &today);

} // namespace tamrik::server
