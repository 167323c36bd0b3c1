#include "server/settings/settingsroutes.h"

#include "server/audit/auditlog.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/settings/logocheck.h"
#include "server/store/database.h"
#include "server/validation/fieldrules.h"
#include "server/validation/settingsrules.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

ApiResponse getSettings(ServerContext &context, ApiRequest &request)
{
    QSqlQuery row = context.db.exec(
        QStringLiteral("SELECT business_name, gold_board_price_pesewas, gold_board_price_source, "
                       "gold_board_price_at, idle_lock_minutes, weight_unit, logo_updated_at "
                       "FROM settings WHERE company_id = ?"),
        {request.user().companyId});
    if (!row.next())
        throw HttpError::notFound();
    QJsonObject settings{
        {QStringLiteral("businessName"), row.value(0).toString()},
        {QStringLiteral("goldBoardPricePesewas"),
         row.value(1).isNull() ? QJsonValue() : QJsonValue(row.value(1).toLongLong())},
        {QStringLiteral("goldBoardPriceSource"), row.value(2).toString()},
        {QStringLiteral("idleLockMinutes"), row.value(4).toInt()},
        {QStringLiteral("weightUnit"), row.value(5).toString()}};
    if (!row.value(3).isNull())
        settings.insert(QStringLiteral("goldBoardPriceAt"), isoMoment(row.value(3).toLongLong()));
    if (!row.value(6).isNull())
        settings.insert(QStringLiteral("logoUpdatedAt"), isoMoment(row.value(6).toLongLong()));
    return ApiResponse::json(settings);
}

ApiResponse putSettings(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const std::optional<QString> businessName = body.text(QStringLiteral("businessName"));
    const std::optional<qint64> idle
        = body.integer(QStringLiteral("idleLockMinutes"), idleLockRangeMessage());
    const std::optional<QString> unit = body.text(QStringLiteral("weightUnit"));
    const std::optional<qint64> price = body.ratePesewas(QStringLiteral("goldBoardPricePesewas"));
    FieldErrors &errors = body.errors();
    if (businessName) {
        if (const auto message = checkBusinessName(businessName->trimmed()))
            errors.add(QStringLiteral("businessName"), *message);
    }
    if (const auto message = idle ? checkIdleLockMinutes(*idle) : std::nullopt)
        errors.add(QStringLiteral("idleLockMinutes"), *message);
    if (const auto message = unit ? checkWeightUnit(*unit) : std::nullopt)
        errors.add(QStringLiteral("weightUnit"), *message);
    if (const auto message = price ? checkGoldBoardPrice(*price) : std::nullopt)
        errors.add(QStringLiteral("goldBoardPricePesewas"), *message);
    errors.throwIfAny();

    QStringList changed;
    context.db.transaction([&] {
        const qint64 companyId = request.user().companyId;
        if (businessName) {
            context.db.exec(
                QStringLiteral("UPDATE settings SET business_name = ? WHERE company_id = ?"),
                {businessName->trimmed(), companyId});
            changed << QStringLiteral("business name \"%1\"").arg(businessName->trimmed());
        }
        if (idle) {
            context.db.exec(
                QStringLiteral("UPDATE settings SET idle_lock_minutes = ? WHERE company_id = ?"),
                {*idle, companyId});
            changed << QStringLiteral("idle sign-out %1 min").arg(*idle);
        }
        if (unit) {
            context.db.exec(
                QStringLiteral("UPDATE settings SET weight_unit = ? WHERE company_id = ?"),
                {*unit, companyId});
            changed << QStringLiteral("weight unit %1").arg(*unit);
        }
        if (price) {
            context.db.exec(
                QStringLiteral("UPDATE settings SET gold_board_price_pesewas = ?, "
                               "gold_board_price_source = 'manual', gold_board_price_at = ? "
                               "WHERE company_id = ?"),
                {*price, context.clock.nowMs(), companyId});
            changed << QStringLiteral("Gold Board price %1 pesewas").arg(*price);
        }
        if (changed.isEmpty())
            return;
        context.audit.append(request.user(),
                             QStringLiteral("settings_changed"),
                             QStringLiteral("settings"),
                             QString::number(companyId),
                             QStringLiteral("Set ") + changed.join(QStringLiteral(", ")));
    });
    return ApiResponse::noContent();
}

ApiResponse getLogo(ServerContext &context, ApiRequest &request)
{
    const QVariant logo = context.db.scalar(
        QStringLiteral("SELECT logo_data_url FROM settings WHERE company_id = ?"),
        {request.user().companyId});
    if (logo.isNull() || logo.toString().isEmpty())
        throw HttpError::notFound(QStringLiteral("No logo is stored."));
    return ApiResponse::json(QJsonObject{{QStringLiteral("dataUrl"), logo.toString()}});
}

ApiResponse putLogo(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString dataUrl = body.text(QStringLiteral("dataUrl")).value_or(QString());
    if (const auto message = checkLogoDataUrl(dataUrl))
        body.errors().add(QStringLiteral("dataUrl"), *message);
    body.errors().throwIfAny();
    context.db.transaction([&] {
        const qint64 companyId = request.user().companyId;
        const QVariant previous = context.db.scalar(
            QStringLiteral("SELECT logo_updated_at FROM settings WHERE company_id = ?"),
            {companyId});
        // Strictly later than the last logo, so readers keyed on the moment always see a change.
        const qint64 at = previous.isNull()
                              ? context.clock.nowMs()
                              : std::max(context.clock.nowMs(), previous.toLongLong() + 1);
        context.db.exec(
            QStringLiteral(
                "UPDATE settings SET logo_data_url = ?, logo_updated_at = ? WHERE company_id = ?"),
            {dataUrl, at, companyId});
        context.audit.append(request.user(),
                             QStringLiteral("logo_changed"),
                             QStringLiteral("settings"),
                             QString::number(companyId),
                             QStringLiteral("New company logo"));
    });
    return ApiResponse::noContent();
}

ApiResponse deleteLogo(ServerContext &context, ApiRequest &request)
{
    context.db.transaction([&] {
        const qint64 companyId = request.user().companyId;
        context.db.exec(QStringLiteral("UPDATE settings SET logo_data_url = NULL, logo_updated_at "
                                       "= NULL WHERE company_id = ?"),
                        {companyId});
        context.audit.append(request.user(),
                             QStringLiteral("logo_removed"),
                             QStringLiteral("settings"),
                             QString::number(companyId),
                             QStringLiteral("Removed the company logo"));
    });
    return ApiResponse::noContent();
}

} // namespace

void registerSettingsRoutes(Router &router, ServerContext &context)
{
    const RouteAccess settings = RouteAccess::of(Access{Capability::Settings});
    // Every screen reads the settings (business name, weight unit, idle time) and documents the
    // logo.
    router.add("GET", "/settings", RouteAccess::signedIn(), context, getSettings);
    router.add("PUT", "/settings", settings, context, putSettings);
    router.add("GET", "/settings/logo", RouteAccess::signedIn(), context, getLogo);
    router.add("PUT", "/settings/logo", settings, context, putLogo);
    router.add("DELETE", "/settings/logo", settings, context, deleteLogo);
}

} // namespace tamrik::server
