/*
 * HTTP handlers for gold purchases and their registration on the router. Creating a purchase
 * validates the body first. Then, inside one WriteRoute run, it checks that the business day is
 * open, picks an unused receipt reference, inserts the row, records any counter payment in the
 * ledger, adds a stock batch and stores the customer's balance after it. Voiding works backwards:
 * it withdraws the stock, cancels the ledger payment and marks the row voided. Reads go through
 * the caller's purchase scope, and each write returns its response together with an entry of event
 * name, "deal", the purchase id and a sentence.
 */
#include "server/purchases/purchaseroutes.h"

#include "core/formats.h"
#include "server/access/routeaccess.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/ledger.h"
#include "server/books/moneyplace.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/parties/partyrecords.h"
#include "server/purchases/purchaserecords.h"
#include "server/purchases/purchaserequest.h"
#include "server/purchases/purchasescope.h"
#include "server/servercontext.h"
#include "server/stock/stockbatches.h"
#include "server/store/database.h"

#include <QJsonArray>

#include <limits>

namespace tamrik::server {

namespace {

ApiResponse createPurchase(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // Validation and pricing happen before WriteRoute runs, so a bad body is refused before any
    // write.
    const PurchaseDraft draft
        = readPurchase(body, context.db, request.user().companyId, context.clock.nowMs());
    return WriteRoute(context, request)
        .once(QStringLiteral("purchase"))
        .run([&](const Caller &caller) {
            // The check uses the draft's date, not today, so a purchase dated on a closed day is
            // refused.
            ensureDayOpen(context.db, caller.companyId, draft.date);
            // freeReference is given a test of whether a candidate reference is already used by
            // this company's purchases.
            const QString reference = freeReference([&](const QString &candidate) {
                return purchaseReferenceTaken(context.db, caller.companyId, candidate);
            });
            const qint64 id = insertPurchase(context.db,
                                             caller.companyId,
                                             caller.userId,
                                             context.clock.nowMs(),
                                             draft,
                                             reference);
            const QString partyName = partyNameOf(context.db, draft.partyId);
            // Only money paid now goes through the ledger. It is one counter line of minus the
            // amount, for the chosen method and customer. The ledger group is saved on the
            // purchase so that a void can cancel it.
            if (draft.payNowPesewas > 0) {
                const QString group
                    = Ledger(context.db, context.clock)
                          .record(caller,
                                  QStringLiteral("gold_purchase"),
                                  QStringLiteral("Paid %1 for gold, receipt %2")
                                      .arg(partyName, formatReference(reference)),
                                  {counterMoneyLine(
                                      caller, draft.method, -draft.payNowPesewas, draft.partyId)});
                setPurchasePaymentGroup(context.db, id, group);
            }
            // Karat is set only for refined gold. The batch cost is the full value of the gold,
            // not what was paid.
            NewBatch batch;
            batch.purchaseId = id;
            batch.receivedOn = draft.date;
            batch.source
                = QStringLiteral("Receipt %1 · %2").arg(formatReference(reference), partyName);
            if (draft.refinedValue)
                batch.karat = stockKaratOf(draft.refinedValue->karat);
            batch.weightMg = draft.weightMg;
            batch.costPesewas = draft.amountPesewas;
            batch.createdAt = context.clock.nowMs();
            StockBatches(context.db).add(caller.companyId, batch);
            // The balance is read after the ledger line and the batch are written, so it includes
            // this purchase. The party was checked to exist in this company by readPurchase.
            setPurchaseCustomerBalance(
                context.db,
                id,
                findParty(context.db, caller.companyId, draft.partyId)->balancePesewas());
            // Answers 201 with the stored record re-read with no owner filter.
            return Written{
                ApiResponse::json(*findPurchase(context.db, {caller.companyId, {}}, id), 201),
                {{QStringLiteral("gold_bought"),
                  QStringLiteral("deal"),
                  QString::number(id),
                  QStringLiteral("Bought %1 from %2 for %3, paid %4 (receipt %5)")
                      .arg(formatWeight(draft.weightMg),
                           partyName,
                           formatMoney(draft.amountPesewas),
                           formatMoney(draft.payNowPesewas),
                           formatReference(reference))}}};
        });
}

ApiResponse getPurchase(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(existingPurchase(context.db, request.user(), request.idArg()));
}

ApiResponse listPurchasesRoute(ServerContext &context, ApiRequest &request)
{
    // Query errors are collected here and reported together before the database is read.
    FieldErrors errors;
    const PageRequest paging = PageRequest::read(request.query, errors);
    PurchaseFilter filter;
    filter.search = request.query.value(QStringLiteral("search"));
    filter.form = request.query.value(QStringLiteral("form"));
    // An empty form means both forms.
    if (!filter.form.isEmpty() && filter.form != QStringLiteral("refined")
        && filter.form != QStringLiteral("unrefined"))
        errors.add(QStringLiteral("form"), QStringLiteral("Choose refined or unrefined gold"));
    for (const QString &name : {QStringLiteral("from"), QStringLiteral("to")}) {
        // Only the first ten characters are kept, so a full timestamp is cut to its date. A date
        // that dayStartMs rejects adds an error.
        const QString date = request.query.value(name).left(10);
        if (!date.isEmpty() && !dayStartMs(date))
            errors.add(name, QStringLiteral("Enter the date"));
        (name == QStringLiteral("from") ? filter.from : filter.to) = date;
    }
    for (const QString &name : {QStringLiteral("partyId"), QStringLiteral("userId")}) {
        const QString text = request.query.value(name);
        if (text.isEmpty())
            continue;
        // An id that positiveNumber rejects leaves the filter empty and adds an error.
        const std::optional<qint64> id = positiveNumber(text, std::numeric_limits<qint64>::max());
        if (!id)
            errors.add(name, QStringLiteral("Choose from the list"));
        (name == QStringLiteral("partyId") ? filter.partyId : filter.userId) = id;
    }
    errors.throwIfAny();
    const PurchasePage page = listPurchases(
        context.db, purchaseScopeOf(request.user()), filter, paging.pageSize, paging.offset());
    QJsonArray items;
    for (const QJsonObject &item : page.items)
        items.append(item);
    // The totals cover every matching purchase, not just this page.
    QJsonObject answer = paging.answer(items, page.total);
    answer.insert(QStringLiteral("totals"), page.totals.toJson());
    return ApiResponse::json(answer);
}

ApiResponse voidPurchase(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // The reason is read and checked before any write.
    const std::optional<QString> reason = readReason(body);
    body.errors().throwIfAny();
    return WriteRoute(context, request).run([&](const Caller &caller) {
        // The scope applies here, so a caller who cannot see the purchase gets 404.
        const QJsonObject purchase = existingPurchase(context.db, caller, request.idArg());
        // The purchase's own day must still be open.
        ensureDayOpen(
            context.db, caller.companyId, purchase.value(QStringLiteral("date")).toString());
        const qint64 id = purchase.value(QStringLiteral("id")).toInteger();
        // Voiding twice is a conflict.
        if (!purchase.value(QStringLiteral("voidedAt")).isNull())
            throw HttpError::conflict(QStringLiteral("This purchase is already voided."));
        const qint64 now = context.clock.nowMs();
        // Stock is withdrawn before the ledger is touched. If any of the gold has already left
        // stock, the throw stops the run before the payment is cancelled.
        if (!StockBatches(context.db).withdrawPurchase(caller.companyId, id, now))
            throw HttpError::conflict(QStringLiteral(
                "Some of this gold has already gone out of stock, so the purchase cannot be "
                "voided."));
        const QString reference
            = formatReference(purchase.value(QStringLiteral("reference")).toString());
        const QString group = purchasePaymentGroup(context.db, id);
        // The payment goes back into the place it came from.
        if (!group.isEmpty())
            Ledger(context.db, context.clock)
                .cancel(caller,
                        group,
                        QStringLiteral("reversal"),
                        QStringLiteral("Purchase %1 voided: %2").arg(reference, *reason));
        // The row is marked voided last, only after the stock and ledger steps have succeeded.
        markPurchaseVoided(context.db, id, now, *reason, caller.userId);
        // The record is re-read so the response carries the void fields.
        return Written{ApiResponse::json(existingPurchase(context.db, caller, id)),
                       {{QStringLiteral("purchase_voided"),
                         QStringLiteral("deal"),
                         QString::number(id),
                         QStringLiteral("Voided purchase %1 from %2: %3")
                             .arg(reference,
                                  purchase.value(QStringLiteral("partyName")).toString(),
                                  *reason)}}};
    });
}

} // namespace

void registerPurchaseRoutes(Router &router, ServerContext &context)
{
    // Listing and reading share one access set. Recording takes Record, and voiding takes Trade.
    // The (\d+) group in a path is the id that idArg reads.
    const RouteAccess readers = RouteAccess::of(Access{Capability::Record, Capability::SeeAll});
    router.add("GET", "/purchases", readers, context, listPurchasesRoute);
    router.add("GET", "/purchases/(\\d+)", readers, context, getPurchase);
    router.add(
        "POST", "/purchases", RouteAccess::of(Access{Capability::Record}), context, createPurchase);
    router.add("POST",
               "/purchases/(\\d+)/void",
               RouteAccess::of(Access{Capability::Trade}),
               context,
               voidPurchase);
}

} // namespace tamrik::server
