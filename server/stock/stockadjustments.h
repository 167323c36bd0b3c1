#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;

// One stock count as stored: what the books held of the karat and what was counted.
struct AdjustmentRow
{
    qint64 companyId = 0;
    QString date;
    std::optional<int> karat; // none for unrefined gold
    qint64 expectedMg = 0;
    qint64 countedMg = 0;
    qint64 differenceMg = 0;
    qint64 valuePesewas = 0;
    QString reason;
    qint64 createdBy = 0;
    qint64 createdAt = 0;
};

// The new count's id.
qint64 insertStockAdjustment(Database &db, const AdjustmentRow &adjustment);
// Every count of the company, newest first, as the answers carry them.
QJsonArray stockAdjustments(Database &db, qint64 companyId);
QJsonObject stockAdjustment(Database &db, qint64 companyId, qint64 id);

} // namespace tamrik::server
