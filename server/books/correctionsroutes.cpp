/*
 * Serves the two vault correction endpoints. Each handler reads and checks its body before any
 * write. It then hands a closure to a shared helper, which runs it through WriteRoute with a
 * Corrections object built on the context's database and clock. The answer holds the new group id,
 * and the activity goes to the log.
 */
#include "server/books/correctionsroutes.h"

#include "core/fieldlimits.h"
#include "server/access/routeaccess.h"
#include "server/books/corrections.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"

namespace tamrik::server {

namespace {

struct CorrectionRequest
{
    QString groupId;
    QString reason;
    // Stays 0 for an undo, which takes no amount.
    qint64 amountPesewas = 0;
};

CorrectionRequest readCorrection(ApiRequest &request, bool withAmount)
{
    JsonBody body = request.json();
    CorrectionRequest correction;
    // An absent or blank groupId trims to empty and is reported as a field error below.
    correction.groupId = body.text(QStringLiteral("groupId")).value_or(QString()).trimmed();
    correction.reason
        = body.boundedText(QStringLiteral("reason"), kLongestReason).value_or(QString());
    if (correction.groupId.isEmpty())
        body.errors().add(QStringLiteral("groupId"), QStringLiteral("Choose a movement"));
    // An amendment asks what was wrong, and an undo asks for a reason; both need at least 3
    // characters.
    if (correction.reason.size() < 3)
        body.errors().add(QStringLiteral("reason"),
                          withAmount ? QStringLiteral("Say what was wrong")
                                     : QStringLiteral("Give a reason of at least 3 characters"));
    if (withAmount) {
        const std::optional<qint64> amount = body.amountPesewas(QStringLiteral("amountPesewas"));
        // Zero and negative amounts are refused: the direction comes from the original lines, so
        // only the size is read here.
        if (!amount || *amount <= 0)
            body.errors().add(QStringLiteral("amountPesewas"),
                              QStringLiteral("Enter the correct amount"));
        else
            correction.amountPesewas = *amount;
    }
    // All field errors collected above are thrown together, before any transaction opens.
    body.errors().throwIfAny();
    return correction;
}

// A repeat with the same requestId answers the first correction instead of correcting twice.
ApiResponse corrected(ServerContext &context,
                      ApiRequest &request,
                      const QString &action,
                      const std::function<Corrected(Corrections &, const Caller &)> &correct)
{
    // Corrections is built inside the run closure so that it works within the transaction and
    // company lock that WriteRoute provides, as Corrections requires.
    return WriteRoute(context, request).once(action).run([&](const Caller &caller) {
        Corrections corrections(context.db, context.clock);
        const Corrected done = correct(corrections, caller);
        return Written{ApiResponse::json(QJsonObject{{QStringLiteral("groupId"), done.groupId}}),
                       {done.activity}};
    });
}

ApiResponse reverseMovement(ServerContext &context, ApiRequest &request)
{
    // The closure captures this request by reference, which holds because corrected returns before
    // this frame ends.
    const CorrectionRequest correction = readCorrection(request, false);
    return corrected(context,
                     request,
                     QStringLiteral("treasury_reverse"),
                     [&](Corrections &corrections, const Caller &caller) {
                         return corrections.reverse(caller, correction.groupId, correction.reason);
                     });
}

ApiResponse amendMovement(ServerContext &context, ApiRequest &request)
{
    const CorrectionRequest correction = readCorrection(request, true);
    return corrected(context,
                     request,
                     QStringLiteral("treasury_amend"),
                     [&](Corrections &corrections, const Caller &caller) {
                         return corrections.amend(caller,
                                                  correction.groupId,
                                                  correction.amountPesewas,
                                                  correction.reason);
                     });
}

} // namespace

void registerCorrectionsRoutes(Router &router, ServerContext &context)
{
    // Corrections are offered on the cash vault, to those who move company money.
    const RouteAccess movers = RouteAccess::of(Access{Capability::Money});
    // Both routes share one access rule: callers with the Money capability.
    router.add("POST", "/treasury/reverse", movers, context, reverseMovement);
    router.add("POST", "/treasury/amend", movers, context, amendMovement);
}

} // namespace tamrik::server
