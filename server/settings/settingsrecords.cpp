/*
 * Reads and writes a company's row in the settings table. findSettings loads the whole row into
 * CompanySettings, and toJson shapes it for the client. Separate helpers update one column group
 * each, keyed by company id, and a separate pair handles the stored logo and its change moment.
 */
#include "server/settings/settingsrecords.h"

#include "server/clock.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

// A SQL NULL becomes an empty optional, so unset columns stay distinguishable from 0.
std::optional<qint64> optionalNumber(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

} // namespace

QJsonObject CompanySettings::toJson() const
{
    // The price key is always present and null when unset, whereas the two moment keys below are
    // left out entirely when unset.
    QJsonObject settings{
        {QStringLiteral("businessName"), businessName},
        {QStringLiteral("goldBoardPricePesewas"),
         goldBoardPricePesewas ? QJsonValue(*goldBoardPricePesewas) : QJsonValue()},
        {QStringLiteral("goldBoardPriceSource"), goldBoardPriceSource},
        {QStringLiteral("idleLockMinutes"), idleLockMinutes},
        {QStringLiteral("weightUnit"), weightUnit}};
    if (goldBoardPriceAt)
        settings.insert(QStringLiteral("goldBoardPriceAt"), isoMoment(*goldBoardPriceAt));
    if (logoUpdatedAt)
        settings.insert(QStringLiteral("logoUpdatedAt"), isoMoment(*logoUpdatedAt));
    return settings;
}

std::optional<CompanySettings> findSettings(Database &db, qint64 companyId)
{
    QSqlQuery rows = db.exec(
        QStringLiteral("SELECT business_name, gold_board_price_pesewas, gold_board_price_source, "
                       "gold_board_price_at, idle_lock_minutes, weight_unit, logo_updated_at "
                       "FROM settings WHERE company_id = ?"),
        {companyId});
    // No settings row for the company gives nothing, which GET /settings turns into 404.
    if (!rows.next())
        return std::nullopt;
    const SqlRow row(rows);
    CompanySettings settings;
    settings.businessName = row.value("business_name").toString();
    settings.goldBoardPricePesewas = optionalNumber(row.value("gold_board_price_pesewas"));
    settings.goldBoardPriceSource = row.value("gold_board_price_source").toString();
    settings.goldBoardPriceAt = optionalNumber(row.value("gold_board_price_at"));
    settings.idleLockMinutes = row.value("idle_lock_minutes").toInt();
    settings.weightUnit = row.value("weight_unit").toString();
    settings.logoUpdatedAt = optionalNumber(row.value("logo_updated_at"));
    return settings;
}

QString businessNameOf(Database &db, qint64 companyId)
{
    return db
        .scalar(QStringLiteral("SELECT business_name FROM settings WHERE company_id = ?"),
                {companyId})
        .toString();
}

void setBusinessName(Database &db, qint64 companyId, const QString &name)
{
    // Like the other setters, this is an UPDATE, so it changes nothing when the company has no
    // settings row.
    db.exec(QStringLiteral("UPDATE settings SET business_name = ? WHERE company_id = ?"),
            {name, companyId});
}

void setIdleLockMinutes(Database &db, qint64 companyId, qint64 minutes)
{
    db.exec(QStringLiteral("UPDATE settings SET idle_lock_minutes = ? WHERE company_id = ?"),
            {minutes, companyId});
}

void setWeightUnit(Database &db, qint64 companyId, const QString &unit)
{
    db.exec(QStringLiteral("UPDATE settings SET weight_unit = ? WHERE company_id = ?"),
            {unit, companyId});
}

void setManualGoldBoardPrice(Database &db, qint64 companyId, qint64 pricePesewas, qint64 at)
{
    // Price, source and moment are set in one statement, so a manual price never appears with
    // another source's moment.
    db.exec(QStringLiteral("UPDATE settings SET gold_board_price_pesewas = ?, "
                           "gold_board_price_source = 'manual', gold_board_price_at = ? "
                           "WHERE company_id = ?"),
            {pricePesewas, at, companyId});
}

QString storedLogo(Database &db, qint64 companyId)
{
    return db
        .scalar(QStringLiteral("SELECT logo_data_url FROM settings WHERE company_id = ?"),
                {companyId})
        .toString();
}

std::optional<qint64> logoUpdatedAt(Database &db, qint64 companyId)
{
    return optionalNumber(db.scalar(
        QStringLiteral("SELECT logo_updated_at FROM settings WHERE company_id = ?"), {companyId}));
}

void storeLogo(Database &db, qint64 companyId, const QString &dataUrl, qint64 at)
{
    db.exec(QStringLiteral(
                "UPDATE settings SET logo_data_url = ?, logo_updated_at = ? WHERE company_id = ?"),
            {dataUrl, at, companyId});
}

void removeLogo(Database &db, qint64 companyId)
{
    // Both columns are cleared together, so logoUpdatedAt gives nothing afterwards and the next
    // upload takes the clock's time as its moment.
    db.exec(QStringLiteral("UPDATE settings SET logo_data_url = NULL, logo_updated_at = NULL "
                           "WHERE company_id = ?"),
            {companyId});
}

} // namespace tamrik::server
