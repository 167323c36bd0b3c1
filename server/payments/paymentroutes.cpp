/*
 * Serves the two payment endpoints: recording money paid to or received from a customer, and the
 * customer's statement. Recording runs inside WriteRoute: readPayment parses and checks the body,
 * the day and the customer are checked, and checkAdvance limits payouts by callers without trade
 * rights. A ledger group is then recorded and its id stored on a new customer_payments row. The
 * response carries the stored payment plus the customer's balance read after the write.
 */
#include "server/payments/paymentroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "core/roles.h"
#include "server/access/routeaccess.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/ledger.h"
#include "server/books/moneyplace.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/parties/partyrecords.h"
#include "server/payments/paymentrecord.h"
#include "server/payments/statement.h"
#include "server/servercontext.h"
#include "server/store/database.h"
#include "trade/valuation.h"

namespace tamrik::server {

namespace {

// The checked fields of a payment body; a field that failed to read holds its empty or zero
// default, which is never used because readPayment throws first.
struct PaymentRequest
{
    qint64 partyId = 0;
    QString date;
    QString direction;
    qint64 amountPesewas = 0;
    QString method;
    QString notes;
};

// Collects every field problem in the body's error list and throws them together at the end, so
// the caller gets all messages in one answer.
PaymentRequest readPayment(JsonBody &body, qint64 nowMs)
{
    FieldErrors &errors = body.errors();
    PaymentRequest payment;
    const std::optional<qint64> partyId = body.integer(QStringLiteral("partyId"));
    // Adds its own message only when reading partyId reported nothing, so the field never carries
    // two messages.
    if (!partyId && !errors.has(QStringLiteral("partyId")))
        errors.add(QStringLiteral("partyId"), QStringLiteral("Choose a customer"));
    payment.partyId = partyId.value_or(0);

    payment.date = readDateUpToToday(body, QStringLiteral("date"), nowMs).value_or(QString());

    payment.direction = body.text(QStringLiteral("direction")).value_or(QString());
    if (const auto message = checkPaymentDirection(payment.direction))
        errors.add(QStringLiteral("direction"), *message);

    const std::optional<qint64> amount = body.amountPesewas(QStringLiteral("amountPesewas"));
    // Zero and negative amounts are refused; the direction, not the amount, decides which way the
    // money goes.
    if (!amount || *amount <= 0)
        errors.add(QStringLiteral("amountPesewas"), QStringLiteral("Enter an amount"));
    payment.amountPesewas = amount.value_or(0);

    payment.method = body.text(QStringLiteral("method")).value_or(QString());
    // The method must be one of the labelled payment methods; an unknown or missing code has no
    // label.
    if (!labelOf(paymentMethodLabels(), payment.method))
        errors.add(QStringLiteral("method"), QStringLiteral("Choose cash, mobile money or bank"));

    payment.notes = body.boundedText(QStringLiteral("notes"), kLongestNotes).value_or(QString());
    errors.throwIfAny();
    return payment;
}

// Without trade a customer is paid only what the company owes them; more is an advance.
void checkAdvance(const Caller &caller, const PaymentRequest &payment, qint64 balancePesewas)
{
    // Returns early for money received, for callers whose role has the Trade capability, and for
    // payouts within the balance owed. With 50000 pesewas owed, a payout of 50000 passes and 50001
    // is refused.
    if (payment.direction != kToCustomer || roleCodeCan(caller.role, Capability::Trade)
        || payment.amountPesewas <= balancePesewas)
        return;
    const QString advance = QStringLiteral(
        "Paying more is an advance against gold still to come, which an administrator or "
        "manager records.");
    // A zero or negative balance means nothing is owed, so the message leaves out the amount.
    const QString owed
        = balancePesewas > 0
              ? QStringLiteral("Only %1 is owed to this customer.").arg(formatMoney(balancePesewas))
              : QStringLiteral("Nothing is owed to this customer.");
    throw HttpError::invalidField(QStringLiteral("amountPesewas"),
                                  owed + QLatin1Char(' ') + advance);
}

// A repeat with the same requestId answers the first payment instead of paying again. The body
// is read once the requestId has been checked.
ApiResponse recordPayment(ServerContext &context, ApiRequest &request)
{
    return WriteRoute(context, request)
        .once(QStringLiteral("customer_payment"))
        .run([&](const Caller &caller) {
            JsonBody body = request.json();
            const PaymentRequest payment = readPayment(body, context.clock.nowMs());
            const bool toCustomer = payment.direction == kToCustomer;
            // Runs before anything is written, so whatever it rejects leaves no ledger entry or
            // payment row behind.
            ensureDayOpen(context.db, caller.companyId, payment.date);
            const std::optional<PartyRecord> party
                = findParty(context.db, caller.companyId, payment.partyId);
            if (!party)
                throw HttpError::notFound(QStringLiteral("That customer was not found."));
            // Uses the balance as it stood before this payment.
            checkAdvance(caller, payment, party->balancePesewas());

            PaymentRecord row;
            row.partyId = party->id;
            row.reference = freeReference([&](const QString &candidate) {
                return paymentReferenceTaken(context.db, caller.companyId, candidate);
            });
            const QString method = methodLabel(payment.method);
            QString reason = (toCustomer ? QStringLiteral("Paid to %1 · %2 · payment %3")
                                         : QStringLiteral("Settled by %1 · %2 · payment %3"))
                                 .arg(party->name, method, formatReference(row.reference));
            if (!payment.notes.isEmpty())
                reason += QStringLiteral(" · ") + payment.notes;
            // The counter line is signed by direction: paying a customer 20000 pesewas posts
            // -20000 and receiving 20000 posts +20000. The statement negates this again to show
            // money paid.
            const LedgerLine line
                = counterMoneyLine(caller,
                                   payment.method,
                                   toCustomer ? -payment.amountPesewas : payment.amountPesewas,
                                   party->id);
            // The ledger group id is kept on the payment row; the statement joins ledger entries
            // to payments through it and drops the group once the payment's voided_at is set.
            row.groupId = Ledger(context.db, context.clock)
                              .record(caller,
                                      toCustomer ? QStringLiteral("customer_payment")
                                                 : QStringLiteral("customer_repayment"),
                                      reason,
                                      {line});
            row.date = payment.date;
            row.direction = payment.direction;
            row.method = payment.method;
            row.amountPesewas = payment.amountPesewas;
            row.notes = payment.notes;
            row.createdBy = caller.userId;
            row.createdByName = caller.fullName;
            row.createdAt = context.clock.nowMs();
            const qint64 id = insertPayment(context.db, caller.companyId, row);
            // Reads the stored row back so the response matches later reads, and reads the
            // customer again so the balance includes this payment.
            QJsonObject answer = findPayment(context.db, caller.companyId, id)->toJson();
            answer.insert(
                QStringLiteral("customerBalancePesewas"),
                findParty(context.db, caller.companyId, payment.partyId)->balancePesewas());
            // Answers 201 with the payment and pairs it with one event entry: a code chosen by
            // direction, the type payment, the new id and a sentence naming amount, customer and
            // lowercased method.
            return Written{
                ApiResponse::json(answer, 201),
                {{toCustomer ? QStringLiteral("customer_paid") : QStringLiteral("customer_settled"),
                  QStringLiteral("payment"),
                  QString::number(id),
                  (toCustomer ? QStringLiteral("Paid %1 to %2 by %3")
                              : QStringLiteral("Received %1 from %2 by %3"))
                      .arg(formatMoney(payment.amountPesewas), party->name, method.toLower())}}};
        });
}

ApiResponse statementRoute(ServerContext &context, ApiRequest &request)
{
    // The company comes from the request's user, the customer id from the path, the from and to
    // dates from the query string, and generatedOn from today's business date.
    return ApiResponse::json(customerStatement(context.db,
                                               request.user().companyId,
                                               request.idArg(),
                                               request.query,
                                               businessDate(context.clock.nowMs())));
}

} // namespace

void registerPaymentRoutes(Router &router, ServerContext &context)
{
    // Recording is given the Record capability; the statement route is given Record and SeeAll
    // together.
    router.add("POST",
               "/parties/payments",
               RouteAccess::of(Access{Capability::Record}),
               context,
               recordPayment);
    router.add("GET",
               "/parties/(\\d+)/statement",
               RouteAccess::of(Access{Capability::Record, Capability::SeeAll}),
               context,
               statementRoute);
}

} // namespace tamrik::server
