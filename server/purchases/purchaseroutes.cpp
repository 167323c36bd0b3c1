#include "server/purchases/purchaseroutes.h"

#include "core/formats.h"
#include "server/access/routeaccess.h"
#include "server/audit/auditlog.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/idempotency.h"
#include "server/books/ledger.h"
#include "server/books/moneyplace.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/parties/partyrecords.h"
#include "server/purchases/purchaserecords.h"
#include "server/purchases/purchaserequest.h"
#include "server/purchases/purchasescope.h"
#include "server/servercontext.h"
#include "server/stock/stockbatches.h"
#include "server/store/database.h"

#include <QJsonArray>
#include <QSqlQuery>

#include <cmath>
#include <limits>

namespace tamrik::server {

namespace {

QVariant nullableInteger(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant centi(const std::optional<RefinedValuation> &value, double RefinedValuation::*field)
{
    return value ? QVariant(static_cast<qint64>(std::llround((*value).*field * 100)))
                 : QVariant(QMetaType(QMetaType::LongLong));
}

qint64 insertPurchase(ServerContext &context,
                      const Caller &caller,
                      const PurchaseDraft &draft,
                      const QString &reference)
{
    const std::optional<RefinedValuation> &value = draft.refinedValue;
    QSqlQuery inserted = context.db.exec(
        QStringLiteral(
            "INSERT INTO purchases (company_id, party_id, reference, weight_mg, value_pesewas, "
            "created_by, created_at, purchase_date, form, top_mg, bottom_mg, density_centi, "
            "karat_centi, karat_used_centi, pounds_centi, stock_karat, "
            "gold_board_price_pesewas, settings_price_pesewas, paid_pesewas, method, notes) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, '')) "
            "RETURNING id"),
        {caller.companyId,
         draft.partyId,
         reference,
         draft.weightMg,
         draft.amountPesewas,
         caller.userId,
         context.clock.nowMs(),
         draft.date,
         draft.refined ? QStringLiteral("refined") : QStringLiteral("unrefined"),
         draft.refined ? QVariant(draft.topMg) : QVariant(QMetaType(QMetaType::LongLong)),
         draft.refined ? QVariant(draft.bottomMg) : QVariant(QMetaType(QMetaType::LongLong)),
         centi(value, &RefinedValuation::density),
         centi(value, &RefinedValuation::karat),
         centi(value, &RefinedValuation::karatUsed),
         centi(value, &RefinedValuation::pounds),
         value ? QVariant(stockKaratOf(value->karat)) : QVariant(QMetaType(QMetaType::Int)),
         draft.ratePesewas,
         nullableInteger(draft.settingsPricePesewas),
         draft.payNowPesewas,
         draft.method,
         draft.notes});
    inserted.next();
    return inserted.value(0).toLongLong();
}

ApiResponse createPurchase(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    JsonBody body = request.json();
    const PurchaseDraft draft
        = readPurchase(body, context.db, caller.companyId, context.clock.nowMs());
    return Idempotency(context.db, context.clock)
        .once(caller, QStringLiteral("purchase"), request.body, RequestIdRule::Required, [&] {
            context.db.lockCompany(caller.companyId);
            ensureDayOpen(context.db, caller.companyId, draft.date);
            const QString reference = freeReference([&](const QString &candidate) {
                return context.db
                    .scalar(QStringLiteral(
                                "SELECT id FROM purchases WHERE company_id = ? AND reference = ?"),
                            {caller.companyId, candidate})
                    .isValid();
            });
            const qint64 id = insertPurchase(context, caller, draft, reference);
            const QString partyName
                = context.db
                      .scalar(QStringLiteral("SELECT name FROM parties WHERE id = ?"),
                              {draft.partyId})
                      .toString();
            if (draft.payNowPesewas > 0) {
                const QString group
                    = Ledger(context.db, context.clock)
                          .record(caller,
                                  QStringLiteral("gold_purchase"),
                                  QStringLiteral("Paid %1 for gold, receipt %2")
                                      .arg(partyName, formatReference(reference)),
                                  {counterMoneyLine(
                                      caller, draft.method, -draft.payNowPesewas, draft.partyId)});
                context.db.exec(
                    QStringLiteral("UPDATE purchases SET payment_group = ? WHERE id = ?"),
                    {group, id});
            }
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
            const qint64 balance
                = findParty(context.db, caller.companyId, draft.partyId)->balancePesewas();
            context.db.exec(
                QStringLiteral("UPDATE purchases SET customer_balance_pesewas = ? WHERE id = ?"),
                {balance, id});
            context.audit.append(caller,
                                 QStringLiteral("gold_bought"),
                                 QStringLiteral("deal"),
                                 QString::number(id),
                                 QStringLiteral("Bought %1 from %2 for %3, paid %4 (receipt %5)")
                                     .arg(formatWeight(draft.weightMg),
                                          partyName,
                                          formatMoney(draft.amountPesewas),
                                          formatMoney(draft.payNowPesewas),
                                          formatReference(reference)));
            return ApiResponse::json(*findPurchase(context.db, {caller.companyId, {}}, id), 201);
        });
}

ApiResponse getPurchase(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(existingPurchase(context.db, request.user(), request.idArg()));
}

ApiResponse listPurchasesRoute(ServerContext &context, ApiRequest &request)
{
    FieldErrors errors;
    const PageRequest paging = PageRequest::read(request.query, errors);
    PurchaseFilter filter;
    filter.search = request.query.value(QStringLiteral("search"));
    filter.form = request.query.value(QStringLiteral("form"));
    if (!filter.form.isEmpty() && filter.form != QStringLiteral("refined")
        && filter.form != QStringLiteral("unrefined"))
        errors.add(QStringLiteral("form"), QStringLiteral("Choose refined or unrefined gold"));
    for (const QString &name : {QStringLiteral("from"), QStringLiteral("to")}) {
        const QString date = request.query.value(name).left(10);
        if (!date.isEmpty() && !dayStartMs(date))
            errors.add(name, QStringLiteral("Enter the date"));
        (name == QStringLiteral("from") ? filter.from : filter.to) = date;
    }
    for (const QString &name : {QStringLiteral("partyId"), QStringLiteral("userId")}) {
        const QString text = request.query.value(name);
        if (text.isEmpty())
            continue;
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
    QJsonObject answer = paging.answer(items, page.total);
    answer.insert(QStringLiteral("totals"), page.totals.toJson());
    return ApiResponse::json(answer);
}

// Reverses the purchase's payment into the place it came from and marks it reversed.
void reversePayment(ServerContext &context,
                    const Caller &caller,
                    const QString &group,
                    const QString &reason)
{
    QSqlQuery entries = context.db.exec(
        QStringLiteral("SELECT account, delta_pesewas, holder_id, party_id FROM ledger_entries "
                       "WHERE company_id = ? AND group_id = ?"),
        {caller.companyId, group});
    QList<LedgerLine> lines;
    while (entries.next()) {
        LedgerLine line;
        line.account = entries.value(0).toString();
        line.deltaPesewas = -entries.value(1).toLongLong();
        if (!entries.value(2).isNull())
            line.holderId = entries.value(2).toLongLong();
        if (!entries.value(3).isNull())
            line.partyId = entries.value(3).toLongLong();
        lines.append(line);
    }
    Ledger(context.db, context.clock).record(caller, QStringLiteral("reversal"), reason, lines);
    context.db.exec(
        QStringLiteral(
            "UPDATE ledger_entries SET reversed = 1 WHERE company_id = ? AND group_id = ?"),
        {caller.companyId, group});
}

ApiResponse voidPurchase(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    JsonBody body = request.json();
    const std::optional<QString> reason = readReason(body);
    body.errors().throwIfAny();
    context.db.transaction([&] {
        context.db.lockCompany(caller.companyId);
        const QJsonObject purchase = existingPurchase(context.db, caller, request.idArg());
        ensureDayOpen(
            context.db, caller.companyId, purchase.value(QStringLiteral("date")).toString());
        const qint64 id = purchase.value(QStringLiteral("id")).toInteger();
        if (!purchase.value(QStringLiteral("voidedAt")).isNull())
            throw HttpError::conflict(QStringLiteral("This purchase is already voided."));
        const qint64 now = context.clock.nowMs();
        if (!StockBatches(context.db).withdrawPurchase(caller.companyId, id, now))
            throw HttpError::conflict(QStringLiteral(
                "Some of this gold has already gone out of stock, so the purchase cannot be "
                "voided."));
        const QString reference
            = formatReference(purchase.value(QStringLiteral("reference")).toString());
        const QString group
            = context.db
                  .scalar(QStringLiteral("SELECT payment_group FROM purchases WHERE id = ?"), {id})
                  .toString();
        if (!group.isEmpty())
            reversePayment(context,
                           caller,
                           group,
                           QStringLiteral("Purchase %1 voided: %2").arg(reference, *reason));
        context.db.exec(QStringLiteral("UPDATE purchases SET voided_at = ?, void_reason = ?, "
                                       "voided_by = ? WHERE id = ?"),
                        {now, *reason, caller.userId, id});
        context.audit.append(
            caller,
            QStringLiteral("purchase_voided"),
            QStringLiteral("deal"),
            QString::number(id),
            QStringLiteral("Voided purchase %1 from %2: %3")
                .arg(reference, purchase.value(QStringLiteral("partyName")).toString(), *reason));
    });
    return ApiResponse::json(existingPurchase(context.db, caller, request.idArg()));
}

} // namespace

void registerPurchaseRoutes(Router &router, ServerContext &context)
{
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
