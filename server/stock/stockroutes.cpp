#include "server/stock/stockroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "server/access/routeaccess.h"
#include "server/audit/auditlog.h"
#include "server/books/businessday.h"
#include "server/books/checkedsum.h"
#include "server/books/closeddays.h"
#include "server/books/idempotency.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/stock/stockbatches.h"
#include "server/store/database.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace tamrik {

namespace {

struct CountRequest
{
    QString date;
    std::optional<int> karat; // none for unrefined gold
    qint64 countedMg = 0;
    QString reason;
};

CountRequest readCount(JsonBody &body, qint64 nowMs)
{
    CountRequest count;
    FieldErrors &errors = body.errors();
    if (const auto date = readDateUpToToday(body, QStringLiteral("date"), nowMs))
        count.date = *date;
    const QString karatMessage = QStringLiteral("Choose a karat from 1 to 24, or unrefined gold");
    const std::optional<qint64> karat = body.integer(QStringLiteral("karat"), karatMessage);
    if (karat && (*karat < 1 || *karat > 24))
        errors.add(QStringLiteral("karat"), karatMessage);
    else if (karat)
        count.karat = static_cast<int>(*karat);
    const std::optional<qint64> counted = body.weightMg(QStringLiteral("countedMg"));
    if (!errors.has(QStringLiteral("countedMg")) && (!counted || *counted < 0))
        errors.add(QStringLiteral("countedMg"), QStringLiteral("Enter the weight counted"));
    count.countedMg = counted.value_or(0);
    count.reason = body.boundedText(QStringLiteral("reason"),
                                    kLongestReason,
                                    QStringLiteral("Keep the reason under 500 characters"))
                       .value_or(QString());
    if (!errors.has(QStringLiteral("reason")) && count.reason.size() < 3)
        errors.add(QStringLiteral("reason"),
                   QStringLiteral("Give a reason of at least 3 characters"));
    errors.throwIfAny();
    return count;
}

QString karatText(const std::optional<int> &karat)
{
    return karatLabel(karat ? std::optional<double>(*karat) : std::nullopt);
}

QJsonObject adjustmentJson(const QSqlQuery &row)
{
    return QJsonObject{{QStringLiteral("id"), row.value(0).toLongLong()},
                       {QStringLiteral("date"), row.value(1).toString()},
                       {QStringLiteral("karat"),
                        row.value(2).isNull() ? QJsonValue() : QJsonValue(row.value(2).toInt())},
                       {QStringLiteral("expectedMg"), row.value(3).toLongLong()},
                       {QStringLiteral("countedMg"), row.value(4).toLongLong()},
                       {QStringLiteral("differenceMg"), row.value(5).toLongLong()},
                       {QStringLiteral("valuePesewas"), row.value(6).toLongLong()},
                       {QStringLiteral("reason"), row.value(7).toString()},
                       {QStringLiteral("byName"), row.value(8).toString()}};
}

const QString kSelectAdjustments = QStringLiteral(
    "SELECT a.id, a.adjustment_date, a.karat, a.expected_mg, a.counted_mg, a.difference_mg, "
    "a.value_pesewas, a.reason, u.full_name FROM stock_adjustments a JOIN users u ON u.id = "
    "a.created_by WHERE a.company_id = ?");

ApiResponse overview(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(StockBatches(context.db).overview(request.user().companyId));
}

ApiResponse listAdjustments(ServerContext &context, ApiRequest &request)
{
    QSqlQuery rows = context.db.exec(
        kSelectAdjustments + QStringLiteral(" ORDER BY a.adjustment_date DESC, a.id DESC"),
        {request.user().companyId});
    QJsonArray adjustments;
    while (rows.next())
        adjustments.append(adjustmentJson(rows));
    return ApiResponse::json(adjustments);
}

// The count stands against the batches of its karat: gold found becomes a batch of its own at
// the karat's average cost; gold missing leaves the oldest batches first.
ApiResponse recordCount(ServerContext &context, const Caller &caller, const CountRequest &count)
{
    const qint64 id = context.db.transaction([&] {
        context.db.lockCompany(caller.companyId);
        ensureDayOpen(context.db, caller.companyId, count.date);
        StockBatches stock(context.db);
        const KaratScope scope = KaratScope::only(count.karat);
        const KaratHolding held = stock.onHand(caller.companyId, scope);
        const qint64 difference = checkedSubtract(count.countedMg, held.weightMg);
        const qint64 value
            = held.weightMg == 0 ? 0 : mulDivRound(held.costPesewas, difference, held.weightMg);
        QSqlQuery inserted = context.db.exec(
            QStringLiteral("INSERT INTO stock_adjustments (company_id, adjustment_date, karat, "
                           "expected_mg, counted_mg, difference_mg, value_pesewas, reason, "
                           "created_by, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "RETURNING id"),
            {caller.companyId,
             count.date,
             count.karat ? QVariant(*count.karat) : QVariant(QMetaType(QMetaType::Int)),
             held.weightMg,
             count.countedMg,
             difference,
             value,
             count.reason,
             caller.userId,
             context.clock.nowMs()});
        inserted.next();
        const qint64 adjustmentId = inserted.value(0).toLongLong();
        if (difference > 0) {
            NewBatch found;
            found.adjustmentId = adjustmentId;
            found.receivedOn = count.date;
            found.source = QStringLiteral("Found in the stock count");
            found.karat = count.karat;
            found.weightMg = difference;
            found.costPesewas = value;
            found.createdAt = context.clock.nowMs();
            stock.add(caller.companyId, found);
        } else if (difference < 0) {
            stock.takeOldest(caller.companyId, -difference, scope, TakeOwner{{}, adjustmentId});
        }
        context.audit.append(caller,
                             QStringLiteral("stock_counted"),
                             QStringLiteral("stock"),
                             QString::number(adjustmentId),
                             QStringLiteral("Counted %1 of %2 against %3 on record: %4")
                                 .arg(formatWeight(count.countedMg),
                                      karatText(count.karat),
                                      formatWeight(held.weightMg),
                                      count.reason));
        return adjustmentId;
    });
    QSqlQuery row = context.db.exec(kSelectAdjustments + QStringLiteral(" AND a.id = ?"),
                                    {caller.companyId, id});
    row.next();
    return ApiResponse::json(adjustmentJson(row), 201);
}

ApiResponse recordAdjustment(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    JsonBody body = request.json();
    const CountRequest count = readCount(body, context.clock.nowMs());
    return Idempotency(context.db, context.clock)
        .once(caller, QStringLiteral("stock_count"), request.body, RequestIdRule::Optional, [&] {
            return recordCount(context, caller, count);
        });
}

} // namespace

void registerStockRoutes(Router &router, ServerContext &context)
{
    const RouteAccess readers = RouteAccess::of(Access{Capability::SeeAll});
    router.add("GET", "/stock/overview", readers, context, overview);
    router.add("GET", "/stock/adjustments", readers, context, listAdjustments);
    router.add("POST",
               "/stock/adjustments",
               RouteAccess::of(Access{Capability::Trade}),
               context,
               recordAdjustment);
}

} // namespace tamrik
