/*
 * Defines the settings and logo HTTP routes. Reads only need a signed-in caller, while writes need
 * the Settings capability. Each PUT validates its whole body and throws every field error before
 * anything is written. Writes run inside WriteRoute::run, which receives the 204 response together
 * with activity entries describing the change.
 */
#include "server/settings/settingsroutes.h"

#include "server/clock.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/settings/logocheck.h"
#include "server/settings/settingsrecords.h"
#include "server/validation/fieldrules.h"
#include "server/validation/settingsrules.h"

namespace tamrik::server {

namespace {

ApiResponse getSettings(ServerContext &context, ApiRequest &request)
{
    // The settings come from the caller's company only.
    const std::optional<CompanySettings> settings
        = findSettings(context.db, request.user().companyId);
    if (!settings)
        throw HttpError::notFound();
    return ApiResponse::json(settings->toJson());
}

ApiResponse putSettings(ServerContext &context, ApiRequest &request)
{
    // Every field is optional: one left out is neither checked nor changed.
    JsonBody body = request.json();
    const std::optional<QString> businessName = body.text(QStringLiteral("businessName"));
    const std::optional<qint64> idle
        = body.integer(QStringLiteral("idleLockMinutes"), idleLockRangeMessage());
    const std::optional<QString> unit = body.text(QStringLiteral("weightUnit"));
    const std::optional<qint64> price = body.ratePesewas(QStringLiteral("goldBoardPricePesewas"));
    // These errors are shared with JsonBody, so type errors found while reading the fields are
    // thrown together with the rule checks below.
    FieldErrors &errors = body.errors();
    if (businessName) {
        // The name is checked trimmed and stored trimmed, so surrounding spaces never count.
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

    // Each present field is written in a fixed order, and its description is added to the activity
    // text. For example, accepted idleLockMinutes 15 and weightUnit "g" give "Set idle sign-out 15
    // min, weight unit g", whatever their order in the body.
    return WriteRoute(context, request).run([&](const Caller &caller) {
        const qint64 companyId = caller.companyId;
        QStringList changed;
        if (businessName) {
            setBusinessName(context.db, companyId, businessName->trimmed());
            changed << QStringLiteral("business name \"%1\"").arg(businessName->trimmed());
        }
        if (idle) {
            setIdleLockMinutes(context.db, companyId, *idle);
            changed << QStringLiteral("idle sign-out %1 min").arg(*idle);
        }
        if (unit) {
            setWeightUnit(context.db, companyId, *unit);
            changed << QStringLiteral("weight unit %1").arg(*unit);
        }
        if (price) {
            // A manual price is stamped with the server clock's current moment.
            setManualGoldBoardPrice(context.db, companyId, *price, context.clock.nowMs());
            changed << QStringLiteral("Gold Board price %1 pesewas").arg(*price);
        }
        Written written{ApiResponse::noContent(), {}};
        // An empty body still answers 204 but records no activity.
        if (!changed.isEmpty())
            written.activities.append(
                Activity{QStringLiteral("settings_changed"),
                         QStringLiteral("settings"),
                         QString::number(companyId),
                         QStringLiteral("Set ") + changed.join(QStringLiteral(", "))});
        return written;
    });
}

ApiResponse getLogo(ServerContext &context, ApiRequest &request)
{
    const QString logo = storedLogo(context.db, request.user().companyId);
    if (logo.isEmpty())
        throw HttpError::notFound(QStringLiteral("No logo is stored."));
    return ApiResponse::json(QJsonObject{{QStringLiteral("dataUrl"), logo}});
}

ApiResponse putLogo(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // A missing dataUrl becomes empty, which checkLogoDataUrl rejects because it matches no known
    // prefix.
    const QString dataUrl = body.text(QStringLiteral("dataUrl")).value_or(QString());
    if (const auto message = checkLogoDataUrl(dataUrl))
        body.errors().add(QStringLiteral("dataUrl"), *message);
    body.errors().throwIfAny();
    return WriteRoute(context, request).run([&](const Caller &caller) {
        // The previous moment is read inside the write. For example, with previous 5000 and the
        // clock at 4990, the new moment is 5001.
        const std::optional<qint64> previous = logoUpdatedAt(context.db, caller.companyId);
        // Strictly later than the last logo, so readers keyed on the moment always see a change.
        const qint64 at
            = previous ? std::max(context.clock.nowMs(), *previous + 1) : context.clock.nowMs();
        storeLogo(context.db, caller.companyId, dataUrl, at);
        return Written{ApiResponse::noContent(),
                       {{QStringLiteral("logo_changed"),
                         QStringLiteral("settings"),
                         QString::number(caller.companyId),
                         QStringLiteral("New company logo")}}};
    });
}

ApiResponse deleteLogo(ServerContext &context, ApiRequest &request)
{
    // Removing when no logo is stored still answers 204 and records the activity.
    return WriteRoute(context, request).run([&](const Caller &caller) {
        removeLogo(context.db, caller.companyId);
        return Written{ApiResponse::noContent(),
                       {{QStringLiteral("logo_removed"),
                         QStringLiteral("settings"),
                         QString::number(caller.companyId),
                         QStringLiteral("Removed the company logo")}}};
    });
}

} // namespace

void registerSettingsRoutes(Router &router, ServerContext &context)
{
    const RouteAccess settings = RouteAccess::of(Access{Capability::Settings});
    // Every screen reads the settings (business name, weight unit, idle time) and documents the
    // logo.
    router.add("GET", "/settings", RouteAccess::signedIn(), context, getSettings);
    // Only settings writes need the Settings capability.
    router.add("PUT", "/settings", settings, context, putSettings);
    router.add("GET", "/settings/logo", RouteAccess::signedIn(), context, getLogo);
    router.add("PUT", "/settings/logo", settings, context, putLogo);
    router.add("DELETE", "/settings/logo", settings, context, deleteLogo);
}

} // namespace tamrik::server
