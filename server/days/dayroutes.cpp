/*
 * Registers the day routes and handles them. The reads build a DaySummary for the whole company,
 * or narrowed to the caller's own records on /mine, and return its JSON. Closing and reopening
 * validate the path and body first and throw field errors before any write. They then run their
 * checks and the change inside WriteRoute::run, whose callback returns the response together with
 * an entry of code, subject kind, the date and a sentence.
 */
#include "server/days/dayroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "server/access/routeaccess.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/clock.h"
#include "server/days/dayrecords.h"
#include "server/days/daysummary.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QJsonArray>

namespace tamrik::server {

namespace {

// The route pattern only checks the digit shape, so a date that dayStartMs does not accept is
// answered as a missing day (404) rather than as a field error.
QString pathDay(ApiRequest &request)
{
    const QString date = request.pathArgs.value(0);
    if (!dayStartMs(date))
        throw HttpError::notFound(QStringLiteral("There is no such day."));
    return date;
}

ApiResponse closedDays(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(closedDayList(context.db, request.user().companyId));
}

ApiResponse companyDay(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(
        DaySummary(context.db, request.user().companyId, pathDay(request)).companyJson());
}

// The caller's user id is passed as the recorder, so the figures cover only what the caller
// recorded.
ApiResponse ownDay(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    return ApiResponse::json(
        DaySummary(context.db, caller.companyId, pathDay(request), caller.userId).ownJson(caller));
}

ApiResponse closeDay(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // readDateUpToToday is given the current clock time. A missing note becomes an empty string,
    // which storeClosedDay stores as no note.
    const std::optional<QString> date
        = readDateUpToToday(body, QStringLiteral("date"), context.clock.nowMs());
    const QString note
        = body.boundedText(QStringLiteral("note"), kLongestNotes).value_or(QString());
    body.errors().throwIfAny();
    return WriteRoute(context, request).run([&](const Caller &caller) {
        // The already-closed check comes first, so a closed day gets that message instead of a
        // list of blockers. The blockers follow one lead sentence, joined by spaces.
        if (isDayClosed(context.db, caller.companyId, *date))
            throw HttpError::conflict(
                QStringLiteral("%1 is already closed.").arg(formatDate(*date)));
        DaySummary day(context.db, caller.companyId, *date);
        const QStringList blockers = day.blockers();
        if (!blockers.isEmpty())
            throw HttpError::conflict(QStringLiteral("This day can't be closed yet. ")
                                      + blockers.join(QLatin1Char(' ')));
        // The figures are taken for the whole company, since no recorder is passed, as they stand
        // now. They are saved with a fresh clock reading as the close time.
        const DayFigures figures = day.figures();
        storeClosedDay(context.db, caller, *date, context.clock.nowMs(), note, figures);
        return Written{ApiResponse::noContent(),
                       {{QStringLiteral("day_closed"),
                         QStringLiteral("day"),
                         *date,
                         QStringLiteral("Closed %1: %2 bought, %3 out, %4 in")
                             .arg(formatDate(*date),
                                  formatWeight(figures.goldInMg),
                                  formatMoney(figures.moneyOutPesewas),
                                  formatMoney(figures.moneyInPesewas))}}};
    });
}

ApiResponse reopenDay(ServerContext &context, ApiRequest &request)
{
    // The path date is checked before the body, so an unknown day is a 404 even when the reason is
    // missing.
    const QString date = pathDay(request);
    JsonBody body = request.json();
    const std::optional<QString> reason = readReason(body);
    body.errors().throwIfAny();
    return WriteRoute(context, request).run([&](const Caller &caller) {
        if (!isDayClosed(context.db, caller.companyId, date))
            throw HttpError::conflict(QStringLiteral("%1 is not closed.").arg(formatDate(date)));
        // Only the closed_days row is deleted. The day's records stay, so closing again recomputes
        // the figures from them.
        removeClosedDay(context.db, caller.companyId, date);
        return Written{ApiResponse::noContent(),
                       {{QStringLiteral("day_reopened"),
                         QStringLiteral("day"),
                         date,
                         QStringLiteral("Reopened %1: %2").arg(formatDate(date), *reason)}}};
    });
}

} // namespace

void registerDayRoutes(Router &router, ServerContext &context)
{
    // Both writes need CloseDay, and /mine is guarded by an access built from Record and SeeAll.
    const RouteAccess company = RouteAccess::of(Access{Capability::SeeAll});
    const RouteAccess closers = RouteAccess::of(Access{Capability::CloseDay});
    router.add("GET", "/days", company, context, closedDays);
    router.add("GET", "/days/(\\d{4}-\\d{2}-\\d{2})", company, context, companyDay);
    router.add("GET",
               "/days/(\\d{4}-\\d{2}-\\d{2})/mine",
               RouteAccess::of(Access{Capability::Record, Capability::SeeAll}),
               context,
               ownDay);
    router.add("POST", "/days/close", closers, context, closeDay);
    router.add("POST", "/days/(\\d{4}-\\d{2}-\\d{2})/reopen", closers, context, reopenDay);
}

} // namespace tamrik::server
