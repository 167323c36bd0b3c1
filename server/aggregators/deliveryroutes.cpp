/*
 * Records and voids gold deliveries to aggregators. readDelivery validates the body before any
 * write. recordDelivery then checks that the day is open and that enough gold is on hand across
 * all karats, inserts the row under a free reference, takes gold from the oldest batches against
 * the new id, and stores the cost and source that this returns. The row must exist before the take
 * because TakeOwner carries its id. voidDelivery runs the reverse: it puts the stock back, then
 * marks the row voided.
 */
#include "server/aggregators/deliveryroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "server/access/routeaccess.h"
#include "server/aggregators/aggregatorrecords.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/stock/stockbatches.h"
#include "server/store/database.h"
#include "trade/valuation.h"

namespace tamrik::server {

namespace {

struct DeliveryRequest
{
    qint64 aggregatorId = 0;
    QString aggregatorName;
    QString date;
    qint64 weightMg = 0;
    qint64 totalPesewas = 0;
    QString notes;
};

// Gathers every field problem before throwing once, so the form shows all of them together.
DeliveryRequest readDelivery(JsonBody &body, Database &db, qint64 companyId, qint64 nowMs)
{
    DeliveryRequest delivery;
    FieldErrors &errors = body.errors();
    const std::optional<qint64> aggregatorId = body.integer(QStringLiteral("aggregatorId"));
    // If reading the id already recorded an error, no second message is added. A missing id, or
    // one not found for this company, gets "Choose the aggregator".
    if (!errors.has(QStringLiteral("aggregatorId"))) {
        const std::optional<QString> name
            = aggregatorId ? aggregatorName(db, companyId, *aggregatorId) : std::nullopt;
        if (name) {
            delivery.aggregatorId = *aggregatorId;
            delivery.aggregatorName = *name;
        } else {
            errors.add(QStringLiteral("aggregatorId"), QStringLiteral("Choose the aggregator"));
        }
    }
    // The date is checked against nowMs, so a future date is rejected.
    if (const auto date = readDateUpToToday(body, QStringLiteral("date"), nowMs))
        delivery.date = *date;
    const std::optional<qint64> weight = body.weightMg(QStringLiteral("weightMg"));
    // A missing, zero or negative weight gets one message, unless the weight read already flagged
    // it.
    if (!errors.has(QStringLiteral("weightMg")) && (!weight || *weight <= 0))
        errors.add(QStringLiteral("weightMg"), QStringLiteral("Enter the weight"));
    // The zero fallbacks only fill the struct; throwIfAny stops any request that needed them.
    delivery.weightMg = weight.value_or(0);
    const std::optional<qint64> total = body.amountPesewas(QStringLiteral("totalPesewas"));
    if (!errors.has(QStringLiteral("totalPesewas")) && (!total || *total <= 0))
        errors.add(QStringLiteral("totalPesewas"), QStringLiteral("Enter the amount"));
    delivery.totalPesewas = total.value_or(0);
    delivery.notes = body.boundedText(QStringLiteral("notes"),
                                      kLongestNotes,
                                      QStringLiteral("Keep the notes under 2,000 characters"))
                         .value_or(QString());
    errors.throwIfAny();
    return delivery;
}

ApiResponse recordDelivery(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // nowMs is taken here to validate the date, and taken again inside the write for createdAt.
    const DeliveryRequest delivery
        = readDelivery(body, context.db, request.user().companyId, context.clock.nowMs());
    // once("delivery") lets WriteRoute recognise a repeated delivery request.
    return WriteRoute(context, request)
        .once(QStringLiteral("delivery"))
        .run([&](const Caller &caller) {
            // Rejects a delivery dated on a closed day before any stock is read.
            ensureDayOpen(context.db, caller.companyId, delivery.date);
            StockBatches stock(context.db);
            const qint64 onHand = stock.onHand(caller.companyId, KaratScope::all()).weightMg;
            // Compared against the whole stock, every karat included. For example, with 5,000 mg
            // on hand, a request for 6,000 mg fails on weightMg with "Only … in stock".
            if (delivery.weightMg > onHand)
                throw HttpError::invalidField(
                    QStringLiteral("weightMg"),
                    QStringLiteral("Only %1 in stock").arg(formatWeight(onHand)));
            DeliveryRow row;
            row.companyId = caller.companyId;
            row.aggregatorId = delivery.aggregatorId;
            // freeReference keeps offering candidates until deliveryReferenceTaken says one is
            // unused in this company.
            row.reference = freeReference([&](const QString &candidate) {
                return deliveryReferenceTaken(context.db, caller.companyId, candidate);
            });
            row.date = delivery.date;
            row.weightMg = delivery.weightMg;
            row.totalPesewas = delivery.totalPesewas;
            row.notes = delivery.notes;
            row.createdBy = caller.userId;
            row.createdAt = context.clock.nowMs();
            const qint64 id = insertDeliveryRow(context.db, row);
            // Takes the gold oldest batch first and tags it with the delivery id. That tag is what
            // restoreDelivery later undoes.
            const TakenGold taken = stock.takeOldest(
                caller.companyId, delivery.weightMg, KaratScope::all(), TakeOwner{id, {}});
            // The cost and the source summary are known only after the take, so they are written
            // in a second step.
            setDeliveryCost(context.db, id, taken.costPesewas, taken.summary);
            return Written{ApiResponse::json(deliveryJson(context.db, caller.companyId, id), 201),
                           {{QStringLiteral("gold_delivered"),
                             QStringLiteral("aggregator"),
                             QString::number(id),
                             QStringLiteral("Delivered %1 to %2 for %3 (reference %4)")
                                 .arg(formatWeight(delivery.weightMg),
                                      delivery.aggregatorName,
                                      formatMoney(delivery.totalPesewas),
                                      formatReference(row.reference))}}};
        });
}

ApiResponse voidDelivery(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // The reason is read and checked before the write begins.
    const std::optional<QString> reason = readReason(body);
    body.errors().throwIfAny();
    const qint64 id = request.idArg();
    // The path is part of what is repeated: one requestId sent to void two deliveries differs.
    return WriteRoute(context, request)
        .once(QStringLiteral("delivery_void"))
        .onPath(QStringLiteral("deliveryId"))
        .run([&](const Caller &caller) {
            // An empty object means no delivery with this id exists for the company.
            const QJsonObject delivery = deliveryJson(context.db, caller.companyId, id);
            if (delivery.isEmpty())
                throw HttpError::notFound(QStringLiteral("That delivery was not found."));
            // A delivery that already has a voidedAt answers 409, so its stock is never restored
            // twice.
            if (!delivery.value(QStringLiteral("voidedAt")).isNull())
                throw HttpError::conflict(QStringLiteral("This delivery is already voided."));
            // The check uses the delivery's own date, not today: a delivery on a closed day cannot
            // be voided.
            ensureDayOpen(
                context.db, caller.companyId, delivery.value(QStringLiteral("date")).toString());
            // Stock goes back before the row is marked voided, keeping the order recordDelivery
            // used in reverse.
            StockBatches(context.db).restoreDelivery(caller.companyId, id);
            markDeliveryVoided(context.db, id, context.clock.nowMs(), *reason, caller.userId);
            const QString reference = delivery.value(QStringLiteral("reference")).toString();
            return Written{ApiResponse::json(deliveryJson(context.db, caller.companyId, id)),
                           {{QStringLiteral("delivery_voided"),
                             QStringLiteral("aggregator"),
                             QString::number(id),
                             QStringLiteral("Voided delivery %1: %2")
                                 .arg(formatReference(reference), *reason)}}};
        });
}

} // namespace

void registerDeliveryRoutes(Router &router, ServerContext &context)
{
    const RouteAccess traders = RouteAccess::of(Access{Capability::Trade});
    // Both delivery routes need the Trade capability.
    router.add("POST", "/deliveries", traders, context, recordDelivery);
    router.add("POST", "/deliveries/(\\d+)/void", traders, context, voidDelivery);
}

} // namespace tamrik::server
