#include "server/aggregators/deliveryroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "server/access/routeaccess.h"
#include "server/aggregators/aggregatorrecords.h"
#include "server/audit/auditlog.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/idempotency.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/stock/stockbatches.h"
#include "server/store/database.h"
#include "trade/valuation.h"

#include <QSqlQuery>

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

DeliveryRequest readDelivery(JsonBody &body, Database &db, qint64 companyId, qint64 nowMs)
{
    DeliveryRequest delivery;
    FieldErrors &errors = body.errors();
    const std::optional<qint64> aggregatorId = body.integer(QStringLiteral("aggregatorId"));
    if (!errors.has(QStringLiteral("aggregatorId"))) {
        const QVariant name
            = aggregatorId ? db.scalar(QStringLiteral("SELECT name FROM aggregators WHERE id = ? "
                                                      "AND company_id = ?"),
                                       {*aggregatorId, companyId})
                           : QVariant();
        if (name.isValid()) {
            delivery.aggregatorId = *aggregatorId;
            delivery.aggregatorName = name.toString();
        } else {
            errors.add(QStringLiteral("aggregatorId"), QStringLiteral("Choose the aggregator"));
        }
    }
    if (const auto date = readDateUpToToday(body, QStringLiteral("date"), nowMs))
        delivery.date = *date;
    const std::optional<qint64> weight = body.weightMg(QStringLiteral("weightMg"));
    if (!errors.has(QStringLiteral("weightMg")) && (!weight || *weight <= 0))
        errors.add(QStringLiteral("weightMg"), QStringLiteral("Enter the weight"));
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

qint64 insertDelivery(ServerContext &context, const Caller &caller, const DeliveryRequest &delivery)
{
    return context.db.transaction([&] {
        context.db.lockCompany(caller.companyId);
        ensureDayOpen(context.db, caller.companyId, delivery.date);
        StockBatches stock(context.db);
        const qint64 onHand = stock.onHand(caller.companyId, KaratScope::all()).weightMg;
        if (delivery.weightMg > onHand)
            throw HttpError::invalidField(
                QStringLiteral("weightMg"),
                QStringLiteral("Only %1 in stock").arg(formatWeight(onHand)));
        const QString reference = freeReference([&](const QString &candidate) {
            return context.db
                .scalar(QStringLiteral(
                            "SELECT id FROM deliveries WHERE company_id = ? AND reference = ?"),
                        {caller.companyId, candidate})
                .isValid();
        });
        QSqlQuery inserted = context.db.exec(
            QStringLiteral("INSERT INTO deliveries (company_id, aggregator_id, reference, "
                           "delivery_date, weight_mg, total_pesewas, cost_pesewas, "
                           "source_summary, notes, created_by, created_at) VALUES (?, ?, ?, ?, "
                           "?, ?, 0, '', COALESCE(?, ''), ?, ?) RETURNING id"),
            {caller.companyId,
             delivery.aggregatorId,
             reference,
             delivery.date,
             delivery.weightMg,
             delivery.totalPesewas,
             delivery.notes,
             caller.userId,
             context.clock.nowMs()});
        inserted.next();
        const qint64 deliveryId = inserted.value(0).toLongLong();
        const TakenGold taken = stock.takeOldest(
            caller.companyId, delivery.weightMg, KaratScope::all(), TakeOwner{deliveryId, {}});
        context.db.exec(QStringLiteral("UPDATE deliveries SET cost_pesewas = ?, source_summary = "
                                       "? WHERE id = ?"),
                        {taken.costPesewas, taken.summary, deliveryId});
        context.audit.append(caller,
                             QStringLiteral("gold_delivered"),
                             QStringLiteral("aggregator"),
                             QString::number(deliveryId),
                             QStringLiteral("Delivered %1 to %2 for %3 (reference %4)")
                                 .arg(formatWeight(delivery.weightMg),
                                      delivery.aggregatorName,
                                      formatMoney(delivery.totalPesewas),
                                      formatReference(reference)));
        return deliveryId;
    });
}

ApiResponse recordDelivery(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    JsonBody body = request.json();
    const DeliveryRequest delivery
        = readDelivery(body, context.db, caller.companyId, context.clock.nowMs());
    return Idempotency(context.db, context.clock)
        .once(caller, QStringLiteral("delivery"), request.body, RequestIdRule::Required, [&] {
            return ApiResponse::json(deliveryJson(context.db,
                                                  caller.companyId,
                                                  insertDelivery(context, caller, delivery)),
                                     201);
        });
}

void voidOnce(ServerContext &context, const Caller &caller, qint64 id, const QString &reason)
{
    context.db.transaction([&] {
        context.db.lockCompany(caller.companyId);
        const QJsonObject delivery = deliveryJson(context.db, caller.companyId, id);
        if (delivery.isEmpty())
            throw HttpError::notFound(QStringLiteral("That delivery was not found."));
        if (!delivery.value(QStringLiteral("voidedAt")).isNull())
            throw HttpError::conflict(QStringLiteral("This delivery is already voided."));
        ensureDayOpen(
            context.db, caller.companyId, delivery.value(QStringLiteral("date")).toString());
        StockBatches(context.db).restoreDelivery(caller.companyId, id);
        context.db.exec(QStringLiteral("UPDATE deliveries SET voided_at = ?, void_reason = ?, "
                                       "voided_by = ? WHERE id = ?"),
                        {context.clock.nowMs(), reason, caller.userId, id});
        context.audit.append(
            caller,
            QStringLiteral("delivery_voided"),
            QStringLiteral("aggregator"),
            QString::number(id),
            QStringLiteral("Voided delivery %1: %2")
                .arg(formatReference(delivery.value(QStringLiteral("reference")).toString()),
                     reason));
    });
}

ApiResponse voidDelivery(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    JsonBody body = request.json();
    const std::optional<QString> reason = readReason(body);
    body.errors().throwIfAny();
    const qint64 id = request.idArg();
    // The path is part of what is repeated: one requestId sent to void two deliveries differs.
    QJsonObject repeated = request.body;
    repeated.insert(QStringLiteral("deliveryId"), id);
    return Idempotency(context.db, context.clock)
        .once(caller, QStringLiteral("delivery_void"), repeated, RequestIdRule::Required, [&] {
            voidOnce(context, caller, id, *reason);
            return ApiResponse::json(deliveryJson(context.db, caller.companyId, id));
        });
}

} // namespace

void registerDeliveryRoutes(Router &router, ServerContext &context)
{
    const RouteAccess traders = RouteAccess::of(Access{Capability::Trade});
    router.add("POST", "/deliveries", traders, context, recordDelivery);
    router.add("POST", "/deliveries/(\\d+)/void", traders, context, voidDelivery);
}

} // namespace tamrik::server
