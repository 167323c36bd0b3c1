/*
 * Serves the aggregator list, pick-list, detail and account reads, plus adding and editing an
 * aggregator, and then hands the delivery routes their own registration. Each write first reads
 * the body through readDetails, so a bad field fails before any write starts. Only after that does
 * it enter WriteRoute's run, which takes back the response along with one activity line (action,
 * area, id, summary). After an insert or update, the record is read back with existingAggregator,
 * so the JSON carries the same computed money and gold figures as a plain read.
 */
#include "server/aggregators/aggregatorroutes.h"

#include "core/fieldlimits.h"
#include "server/access/routeaccess.h"
#include "server/aggregators/aggregatorrecords.h"
#include "server/aggregators/aggregatorrules.h"
#include "server/aggregators/deliveryroutes.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/store/database.h"

namespace tamrik::server {

namespace {

// The six fields of the dialog, trimmed, with the dialog's own rules.
AggregatorDetails readDetails(JsonBody &body)
{
    // Reads one text field within its length limit; anything boundedText does not return becomes
    // an empty string, so the rule checks below always get a value.
    const auto field = [&body](const char *name, qsizetype longest) {
        return body.boundedText(QString::fromLatin1(name), longest).value_or(QString());
    };
    AggregatorDetails details{field("name", kLongestName),
                              field("contactPerson", kLongestName),
                              field("phone", kLongestPhone),
                              field("email", kLongestEmail),
                              field("location", kLongestLocation),
                              field("notes", kLongestNotes)};
    // The rule messages join whatever the body's reads have already collected, so one throw
    // reports every failing field together.
    FieldErrors &errors = body.errors();
    const QMap<QString, QString> messages
        = aggregatorRuleMessages(details.name, details.phone, details.email);
    for (auto it = messages.begin(); it != messages.end(); ++it)
        errors.add(it.key(), it.value());
    // Throws if any message was collected; otherwise the details are returned for the write.
    errors.throwIfAny();
    return details;
}

// Turns a missing aggregator, or one belonging to another company, into a 404, so callers can use
// the record without checking.
AggregatorRecord existingAggregator(ServerContext &context, qint64 companyId, qint64 id)
{
    const std::optional<AggregatorRecord> aggregator = findAggregator(context.db, companyId, id);
    if (!aggregator)
        throw HttpError::notFound(QStringLiteral("That aggregator was not found."));
    return *aggregator;
}

ApiResponse listRoute(ServerContext &context, ApiRequest &request)
{
    // Bad paging values throw before the database is touched.
    FieldErrors errors;
    const PageRequest paging = PageRequest::read(request.query, errors);
    errors.throwIfAny();
    // The search text is passed on as received. The list's total is the full match count, which
    // paging.answer puts beside this page's items.
    const AggregatorList list = listAggregators(context.db,
                                                request.user().companyId,
                                                request.query.value(QStringLiteral("search")),
                                                paging.pageSize,
                                                paging.offset());
    QJsonArray items;
    for (const AggregatorRecord &aggregator : list.items)
        items.append(aggregator.toJson());
    return ApiResponse::json(paging.answer(items, list.total));
}

ApiResponse options(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(aggregatorOptions(context.db, request.user().companyId));
}

ApiResponse getOne(ServerContext &context, ApiRequest &request)
{
    const qint64 companyId = request.user().companyId;
    // The record is fetched first, so an unknown id answers 404 before its deliveries are read.
    QJsonObject aggregator = existingAggregator(context, companyId, request.idArg()).toJson();
    aggregator.insert(QStringLiteral("deliveries"),
                      aggregatorDeliveries(context.db, companyId, request.idArg()));
    return ApiResponse::json(aggregator);
}

ApiResponse account(ServerContext &context, ApiRequest &request)
{
    const qint64 companyId = request.user().companyId;
    // The lookup exists only to give an unknown id a 404 instead of an empty list of lines.
    const AggregatorRecord aggregator = existingAggregator(context, companyId, request.idArg());
    return ApiResponse::json(QJsonObject{
        {QStringLiteral("lines"), aggregatorAccount(context.db, companyId, aggregator.id)}});
}

ApiResponse create(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // Validated outside the write, so an invalid body never reaches WriteRoute.
    const AggregatorDetails details = readDetails(body);
    return WriteRoute(context, request).run([&](const Caller &caller) {
        const qint64 id = insertAggregator(
            context.db, caller.companyId, details, caller.userId, context.clock.nowMs());
        // Answers 201 with the stored record as read back, not with the submitted details.
        return Written{
            ApiResponse::json(existingAggregator(context, caller.companyId, id).toJson(), 201),
            {{QStringLiteral("aggregator_added"),
              QStringLiteral("aggregator"),
              QString::number(id),
              QStringLiteral("Added aggregator %1").arg(details.name)}}};
    });
}

ApiResponse update(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const AggregatorDetails details = readDetails(body);
    return WriteRoute(context, request).run([&](const Caller &caller) {
        // Looked up inside the write, so an aggregator that is missing or in another company stops
        // the update with a 404.
        const AggregatorRecord before
            = existingAggregator(context, caller.companyId, request.idArg());
        updateAggregatorDetails(context.db, caller.companyId, before.id, details);
        return Written{
            ApiResponse::json(existingAggregator(context, caller.companyId, before.id).toJson()),
            {{QStringLiteral("aggregator_updated"),
              QStringLiteral("aggregator"),
              QString::number(before.id),
              QStringLiteral("Edited the details of %1").arg(details.name)}}};
    });
}

} // namespace

void registerAggregatorRoutes(Router &router, ServerContext &context)
{
    // Reading needs the SeeAll capability; adding or editing needs Trade.
    const RouteAccess readers = RouteAccess::of(Access{Capability::SeeAll});
    const RouteAccess traders = RouteAccess::of(Access{Capability::Trade});
    router.add("GET", "/aggregators", readers, context, listRoute);
    router.add("GET", "/aggregators/options", readers, context, options);
    router.add("GET", "/aggregators/(\\d+)", readers, context, getOne);
    router.add("GET", "/aggregators/(\\d+)/account", readers, context, account);
    router.add("POST", "/aggregators", traders, context, create);
    router.add("PUT", "/aggregators/(\\d+)", traders, context, update);
    registerDeliveryRoutes(router, context);
}

} // namespace tamrik::server
