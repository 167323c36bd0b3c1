#include "server/days/dayroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "server/access/routeaccess.h"
#include "server/audit/auditlog.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/clock.h"
#include "server/days/daysummary.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

QString pathDay(ApiRequest &request)
{
    const QString date = request.pathArgs.value(0);
    if (!dayStartMs(date))
        throw HttpError::notFound(QStringLiteral("There is no such day."));
    return date;
}

ApiResponse closedDays(ServerContext &context, ApiRequest &request)
{
    QSqlQuery rows = context.db.exec(
        QStringLiteral("SELECT day, gold_in_mg, gold_out_mg, money_out_pesewas, "
                       "money_in_pesewas, closed_by_name, note, closed_at FROM closed_days WHERE "
                       "company_id = ? ORDER BY day DESC"),
        {request.user().companyId});
    QJsonArray days;
    while (rows.next()) {
        days.append(QJsonObject{
            {QStringLiteral("date"), rows.value(0).toString()},
            {QStringLiteral("goldInMg"), rows.value(1).toLongLong()},
            {QStringLiteral("goldOutMg"), rows.value(2).toLongLong()},
            {QStringLiteral("moneyOutPesewas"), rows.value(3).toLongLong()},
            {QStringLiteral("moneyInPesewas"), rows.value(4).toLongLong()},
            {QStringLiteral("closedByName"), rows.value(5).toString()},
            {QStringLiteral("note"),
             rows.value(6).isNull() ? QJsonValue() : QJsonValue(rows.value(6).toString())},
            {QStringLiteral("closedAt"), isoMoment(rows.value(7).toLongLong())}});
    }
    return ApiResponse::json(days);
}

ApiResponse companyDay(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(
        DaySummary(context.db, request.user().companyId, pathDay(request)).companyJson());
}

ApiResponse ownDay(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    return ApiResponse::json(
        DaySummary(context.db, caller.companyId, pathDay(request), caller.userId).ownJson(caller));
}

ApiResponse closeDay(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const std::optional<QString> date
        = readDateUpToToday(body, QStringLiteral("date"), context.clock.nowMs());
    const QString note
        = body.boundedText(QStringLiteral("note"), kLongestNotes).value_or(QString());
    body.errors().throwIfAny();
    const Caller &caller = request.user();
    context.db.transaction([&] {
        context.db.lockCompany(caller.companyId);
        if (isDayClosed(context.db, caller.companyId, *date))
            throw HttpError::conflict(
                QStringLiteral("%1 is already closed.").arg(formatDate(*date)));
        DaySummary day(context.db, caller.companyId, *date);
        const QStringList blockers = day.blockers();
        if (!blockers.isEmpty())
            throw HttpError::conflict(QStringLiteral("This day can't be closed yet. ")
                                      + blockers.join(QLatin1Char(' ')));
        const DayFigures figures = day.figures();
        context.db.exec(
            QStringLiteral("INSERT INTO closed_days (company_id, day, closed_by, closed_by_name, "
                           "closed_at, note, gold_in_mg, gold_out_mg, money_out_pesewas, "
                           "money_in_pesewas) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {caller.companyId,
             *date,
             caller.userId,
             caller.fullName,
             context.clock.nowMs(),
             note.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(note),
             figures.goldInMg,
             figures.goldOutMg,
             figures.moneyOutPesewas,
             figures.moneyInPesewas});
        context.audit.append(caller,
                             QStringLiteral("day_closed"),
                             QStringLiteral("day"),
                             *date,
                             QStringLiteral("Closed %1: %2 bought, %3 out, %4 in")
                                 .arg(formatDate(*date),
                                      formatWeight(figures.goldInMg),
                                      formatMoney(figures.moneyOutPesewas),
                                      formatMoney(figures.moneyInPesewas)));
    });
    return ApiResponse::noContent();
}

ApiResponse reopenDay(ServerContext &context, ApiRequest &request)
{
    const QString date = pathDay(request);
    JsonBody body = request.json();
    const std::optional<QString> reason = readReason(body);
    body.errors().throwIfAny();
    const Caller &caller = request.user();
    context.db.transaction([&] {
        context.db.lockCompany(caller.companyId);
        if (!isDayClosed(context.db, caller.companyId, date))
            throw HttpError::conflict(QStringLiteral("%1 is not closed.").arg(formatDate(date)));
        context.db.exec(QStringLiteral("DELETE FROM closed_days WHERE company_id = ? AND day = ?"),
                        {caller.companyId, date});
        context.audit.append(caller,
                             QStringLiteral("day_reopened"),
                             QStringLiteral("day"),
                             date,
                             QStringLiteral("Reopened %1: %2").arg(formatDate(date), *reason));
    });
    return ApiResponse::noContent();
}

} // namespace

void registerDayRoutes(Router &router, ServerContext &context)
{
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
