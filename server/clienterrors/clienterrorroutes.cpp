/*
 * Accepts error reports from signed-in clients: the body is validated, the sender is rate-limited
 * per device, and the report is stored with each text field cut to a fixed length. The limit check
 * and the insert run in one database transaction.
 */
#include "server/clienterrors/clienterrorroutes.h"

#include "server/clienterrors/clienterrorrecords.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/store/database.h"

namespace tamrik::server {

namespace {

// At most kReportsPerWindow reports per device in any rolling hour; the 31st within 60 minutes is
// refused.
constexpr qint64 kWindowMs = 60 * 60 * 1000;
constexpr int kReportsPerWindow = 30;

ApiResponse reportClientError(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString message = body.text(QStringLiteral("message")).value_or(QString());
    const QString stack = body.text(QStringLiteral("stack")).value_or(QString());
    const QString route = body.text(QStringLiteral("route")).value_or(QStringLiteral("/"));
    const QString kind = body.text(QStringLiteral("kind")).value_or(QString());
    const QString appVersion
        = body.text(QStringLiteral("appVersion")).value_or(QStringLiteral("unknown"));
    const QString userAgent = body.text(QStringLiteral("userAgent")).value_or(QString());
    // Malformed reports are refused here, before the limit is consulted.
    if (message.isEmpty())
        body.errors().add(QStringLiteral("message"), QStringLiteral("Describe the error"));
    if (!QStringList{
            QStringLiteral("uncaught"), QStringLiteral("rejection"), QStringLiteral("render")}
             .contains(kind))
        body.errors().add(QStringLiteral("kind"),
                          QStringLiteral("Use uncaught, rejection or render"));
    body.errors().throwIfAny();

    const Caller &caller = request.user();
    // The device id is cut to 64 characters; without the header, reports are limited per user
    // instead, under a user-prefixed key.
    QString device = request.header(QStringLiteral("x-device-id")).left(64);
    if (device.isEmpty())
        device = QStringLiteral("user:%1").arg(caller.userId);
    const qint64 now = context.clock.nowMs();
    context.db.transaction([&] {
        // Throwing inside the transaction leaves nothing stored; the count covers the hour ending
        // now.
        if (reportsSince(context.db, device, now - kWindowMs) >= kReportsPerWindow)
            throw HttpError::tooManyAttempts(QStringLiteral(
                "This computer has sent many error reports. Later ones will be accepted again."));
        // Texts are cut to the stored lengths here, after validation, so a long message is
        // accepted and trimmed rather than refused.
        storeClientError(context.db,
                         ClientErrorReport{caller.companyId,
                                           caller.userId,
                                           device,
                                           now,
                                           kind,
                                           message.left(1000),
                                           stack.left(8000),
                                           route.left(1000),
                                           appVersion.left(50),
                                           userAgent.left(300)});
    });
    return ApiResponse::noContent();
}

} // namespace

void registerClientErrorRoutes(Router &router, ServerContext &context)
{
    router.add("POST", "/client-errors", RouteAccess::signedIn(), context, reportClientError);
}

} // namespace tamrik::server
