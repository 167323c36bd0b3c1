/*
 * Serves the stock overview and the list of counts, and records a new stock count. A count is read
 * and validated in full before any write. Recording compares the counted weight with the weight on
 * hand for the karat, and stores the count with the difference valued at the karat's average cost.
 * It then brings the batches in line: a surplus becomes a new batch, and a shortfall is drawn from
 * the oldest batches. The answer is the stored count in the same form the listing shows.
 */
#include "server/stock/stockroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "server/access/routeaccess.h"
#include "server/books/businessday.h"
#include "server/books/checkedsum.h"
#include "server/books/closeddays.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/stock/stockadjustments.h"
#include "server/stock/stockbatches.h"
#include "server/store/database.h"

#include <QJsonArray>

namespace tamrik::server {

namespace {

struct CountRequest
{
    QString date;
    std::optional<int> karat; // none for unrefined gold
    qint64 countedMg = 0;
    QString reason;
};

// Every field is checked and its error recorded before throwIfAny, so one answer reports all bad
// fields together. A missing karat stands for unrefined gold.
CountRequest readCount(JsonBody &body, qint64 nowMs)
{
    CountRequest count;
    FieldErrors &errors = body.errors();
    if (const auto date = readDateUpToToday(body, QStringLiteral("date"), nowMs))
        count.date = *date;
    const QString karatMessage = QStringLiteral("Choose a karat from 1 to 24, or unrefined gold");
    const std::optional<qint64> karat = body.integer(QStringLiteral("karat"), karatMessage);
    // Out-of-range values such as 0 or 25 are refused, with the same message used when the field
    // is not an integer.
    if (karat && (*karat < 1 || *karat > 24))
        errors.add(QStringLiteral("karat"), karatMessage);
    else if (karat)
        count.karat = static_cast<int>(*karat);
    const std::optional<qint64> counted = body.weightMg(QStringLiteral("countedMg"));
    // This error is skipped when weightMg has already recorded one for the field. A count of zero
    // is accepted; a negative count is not.
    if (!errors.has(QStringLiteral("countedMg")) && (!counted || *counted < 0))
        errors.add(QStringLiteral("countedMg"), QStringLiteral("Enter the weight counted"));
    count.countedMg = counted.value_or(0);
    count.reason = body.boundedText(QStringLiteral("reason"),
                                    kLongestReason,
                                    QStringLiteral("Keep the reason under 500 characters"))
                       .value_or(QString());
    // A missing reason counts as empty, so it fails this 3-character minimum.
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

ApiResponse stockOverview(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(StockBatches(context.db).overview(request.user().companyId));
}

ApiResponse listAdjustments(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(stockAdjustments(context.db, request.user().companyId));
}

// The count stands against the batches of its karat: gold found becomes a batch of its own at
// the karat's average cost; gold missing leaves the oldest batches first.
ApiResponse recordAdjustment(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // The body is read before the write route runs, so bad input is refused before any change is
    // made.
    const CountRequest count = readCount(body, context.clock.nowMs());
    return WriteRoute(context, request)
        .once(QStringLiteral("stock_count"), RequestIdRule::Optional)
        .run([&](const Caller &caller) {
            // A count dated on a closed day is refused here, before anything is read or written.
            ensureDayOpen(context.db, caller.companyId, count.date);
            StockBatches stock(context.db);
            const KaratScope scope = KaratScope::only(count.karat);
            const KaratHolding held = stock.onHand(caller.companyId, scope);
            AdjustmentRow row;
            row.companyId = caller.companyId;
            row.date = count.date;
            row.karat = count.karat;
            row.expectedMg = held.weightMg;
            row.countedMg = count.countedMg;
            // Example: 10000 mg on record costing 500000 pesewas, with 9000 mg counted, gives
            // −1000 mg valued at 500000 × −1000 ÷ 10000 = −50000 pesewas.
            row.differenceMg = checkedSubtract(count.countedMg, held.weightMg);
            // With nothing on record there is no average cost, so found gold is valued at 0.
            row.valuePesewas = held.weightMg == 0
                                   ? 0
                                   : mulDivRound(held.costPesewas, row.differenceMg, held.weightMg);
            row.reason = count.reason;
            row.createdBy = caller.userId;
            row.createdAt = context.clock.nowMs();
            // The new batch or takes refer to the count's id, so the count row must be inserted
            // first.
            const qint64 id = insertStockAdjustment(context.db, row);
            if (row.differenceMg > 0) {
                NewBatch found;
                found.adjustmentId = id;
                found.receivedOn = count.date;
                found.source = QStringLiteral("Found in the stock count");
                found.karat = count.karat;
                found.weightMg = row.differenceMg;
                found.costPesewas = row.valuePesewas;
                found.createdAt = context.clock.nowMs();
                stock.add(caller.companyId, found);
            } else if (row.differenceMg < 0) {
                // The shortfall leaves the oldest batches of the same karat, owned by the count
                // rather than by a delivery.
                stock.takeOldest(caller.companyId, -row.differenceMg, scope, TakeOwner{{}, id});
            }
            // Answers 201 with the stored count read back with the counter's name. It also hands
            // back a stock_counted entry for stock item id, with a sentence comparing counted and
            // recorded weight.
            return Written{
                ApiResponse::json(stockAdjustment(context.db, caller.companyId, id), 201),
                {{QStringLiteral("stock_counted"),
                  QStringLiteral("stock"),
                  QString::number(id),
                  QStringLiteral("Counted %1 of %2 against %3 on record: %4")
                      .arg(formatWeight(count.countedMg),
                           karatText(count.karat),
                           formatWeight(held.weightMg),
                           count.reason)}}};
        });
}

} // namespace

void registerStockRoutes(Router &router, ServerContext &context)
{
    // Users who can see everything may read stock; recording a count needs the trade capability.
    const RouteAccess readers = RouteAccess::of(Access{Capability::SeeAll});
    router.add("GET", "/stock/overview", readers, context, stockOverview);
    router.add("GET", "/stock/adjustments", readers, context, listAdjustments);
    router.add("POST",
               "/stock/adjustments",
               RouteAccess::of(Access{Capability::Trade}),
               context,
               recordAdjustment);
}

} // namespace tamrik::server
