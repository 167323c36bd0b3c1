/*
 * Exposes the ledger over HTTP: reads of balances, holdings and the paged ledger list, and two
 * writes that record money movements. Both writes parse their JSON body into a TransferRequest,
 * collect every field error before throwing, and then go through recorded, which runs
 * recordTransfer inside a WriteRoute and answers with the group's entries read back within the
 * same write. Each route's access is set where it is registered.
 */
#include "server/books/treasuryroutes.h"

#include "core/fieldlimits.h"
#include "server/access/routeaccess.h"
#include "server/books/ledger.h"
#include "server/books/treasuryledger.h"
#include "server/books/treasurymoves.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"

namespace tamrik::server {

namespace {

ApiResponse balances(ServerContext &context, ApiRequest &request)
{
    // The total comes from MoneyBalances itself rather than being summed here.
    const MoneyBalances money
        = Ledger(context.db, context.clock).balances(request.user().companyId);
    return ApiResponse::json(QJsonObject{{QStringLiteral("vault"), money.vault},
                                         {QStringLiteral("till"), money.till},
                                         {QStringLiteral("bank"), money.bank},
                                         {QStringLiteral("mobile_money"), money.mobileMoney},
                                         {QStringLiteral("staff"), money.staff},
                                         {QStringLiteral("total"), money.total()}});
}

ApiResponse staffHoldings(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(TreasuryLedger(context.db).staffHoldings(request.user().companyId));
}

// Any signed-in caller reads only their own holding, since the user id comes from the session, not
// the request.
ApiResponse myHolding(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    return ApiResponse::json(
        QJsonObject{{QStringLiteral("holdingPesewas"),
                     Ledger(context.db, context.clock).holding(caller.companyId, caller.userId)}});
}

ApiResponse ledgerPage(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(TreasuryLedger(context.db).page(request.user(), request.query));
}

// A missing or non-positive amount records a field error and returns 0; the errors are thrown
// before the value is used, so 0 never reaches recordTransfer.
qint64 readAmount(JsonBody &body)
{
    const std::optional<qint64> amount = body.amountPesewas(QStringLiteral("amountPesewas"));
    if (!amount || *amount <= 0)
        body.errors().add(QStringLiteral("amountPesewas"), QStringLiteral("Enter an amount"));
    return amount.value_or(0);
}

// A repeat with the same requestId answers the first movement instead of moving the money again.
ApiResponse recorded(ServerContext &context,
                     ApiRequest &request,
                     const QString &action,
                     const TransferRequest &move)
{
    // The 201 answer reads the new group back through TreasuryLedger so it matches what the list
    // shows, and the movement's activity is handed back alongside it.
    return WriteRoute(context, request).once(action).run([&](const Caller &caller) {
        const RecordedTransfer moved = recordTransfer(context, caller, move);
        return Written{
            ApiResponse::json(
                QJsonObject{{QStringLiteral("groupId"), moved.groupId},
                            {QStringLiteral("entries"),
                             TreasuryLedger(context.db).group(caller.companyId, moved.groupId)}},
                201),
            {moved.activity}};
    });
}

ApiResponse transfer(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    TransferRequest move;
    move.kind = body.text(QStringLiteral("kind")).value_or(QString());
    move.amountPesewas = readAmount(body);
    // Both ids stay optional here; recordTransfer decides from the kind which one is required.
    move.aggregatorId = body.integer(QStringLiteral("aggregatorId"));
    move.staffId = body.integer(QStringLiteral("staffId"));
    move.note = body.boundedText(QStringLiteral("note"), kLongestNotes).value_or(QString());
    body.errors().throwIfAny();
    return recorded(context, request, QStringLiteral("treasury_transfer"), move);
}

ApiResponse staffMoney(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    TransferRequest move;
    const QString direction = body.text(QStringLiteral("direction")).value_or(QString());
    // Only assign and return are accepted; each maps to one staff movement kind, and anything else
    // is a field error.
    if (direction == QStringLiteral("assign"))
        move.kind = QStringLiteral("staff_assignment");
    else if (direction == QStringLiteral("return"))
        move.kind = QStringLiteral("staff_return");
    else
        body.errors().add(QStringLiteral("direction"),
                          QStringLiteral("Choose give out or take back"));
    move.staffId = body.integer(QStringLiteral("staffId"));
    // The generic message is skipped when staffId already has an error, so the field carries only
    // one.
    if (!move.staffId && !body.errors().has(QStringLiteral("staffId")))
        body.errors().add(QStringLiteral("staffId"), QStringLiteral("Choose a staff member"));
    move.amountPesewas = readAmount(body);
    move.note = body.boundedText(QStringLiteral("note"), kLongestNotes).value_or(QString());
    body.errors().throwIfAny();
    return recorded(context, request, QStringLiteral("staff_money"), move);
}

} // namespace

void registerTreasuryRoutes(Router &router, ServerContext &context)
{
    // Each RouteAccess is built once here and shared by the routes that use it.
    const RouteAccess seeAll = RouteAccess::of(Access{Capability::SeeAll});
    const RouteAccess money = RouteAccess::of(Access{Capability::Money});
    router.add("GET", "/treasury/balances", seeAll, context, balances);
    router.add("GET",
               "/treasury/staff-holdings",
               RouteAccess::of(Access{Capability::SeeAll, Capability::Money, Capability::Company}),
               context,
               staffHoldings);
    router.add("GET", "/treasury/my-holding", RouteAccess::signedIn(), context, myHolding);
    // The cash vault and cash movement screens read every entry; a holder reads their own.
    router.add("GET",
               "/treasury/ledger",
               RouteAccess::of(Access{Capability::SeeAll, Capability::Reports, Capability::Record}),
               context,
               ledgerPage);
    // Both writes need the money capability; recordTransfer still checks by role whether the named
    // staff member may hold money.
    router.add("POST", "/treasury/transfers", money, context, transfer);
    router.add("POST", "/treasury/staff-money", money, context, staffMoney);
}

} // namespace tamrik::server
