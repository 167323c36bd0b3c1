#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;

// A company's settings row as GET /settings answers it.
struct CompanySettings
{
    QString businessName;
    std::optional<qint64> goldBoardPricePesewas;
    QString goldBoardPriceSource;
    std::optional<qint64> goldBoardPriceAt;
    int idleLockMinutes = 0;
    QString weightUnit;
    std::optional<qint64> logoUpdatedAt;

    QJsonObject toJson() const;
};

std::optional<CompanySettings> findSettings(Database &db, qint64 companyId);
QString businessNameOf(Database &db, qint64 companyId);
void setBusinessName(Database &db, qint64 companyId, const QString &name);
void setIdleLockMinutes(Database &db, qint64 companyId, qint64 minutes);
void setWeightUnit(Database &db, qint64 companyId, const QString &unit);
// A price typed in by hand, from the moment at.
void setManualGoldBoardPrice(Database &db, qint64 companyId, qint64 pricePesewas, qint64 at);

// The stored logo's data URL; empty when there is none.
QString storedLogo(Database &db, qint64 companyId);
std::optional<qint64> logoUpdatedAt(Database &db, qint64 companyId);
void storeLogo(Database &db, qint64 companyId, const QString &dataUrl, qint64 at);
void removeLogo(Database &db, qint64 companyId);

} // namespace tamrik::server
