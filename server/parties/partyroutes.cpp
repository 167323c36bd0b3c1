/*
 * HTTP routes for customers: a paged and filtered list, a pick list, one customer with its
 * payments, and create and edit. Reads call the partyrecords functions directly. Writes read and
 * validate the body first, then do their database work inside WriteRoute::run, returning the
 * response together with an activity entry. Each route is registered with the capabilities its
 * access rule requires.
 */
#include "server/parties/partyroutes.h"

#include "core/fieldlimits.h"
#include "customers/customerrules.h"
#include "server/access/routeaccess.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/parties/partyrecords.h"
#include "server/payments/paymentrecord.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QJsonArray>

namespace tamrik::server {

namespace {

const QString kNotFound = QStringLiteral("That customer was not found.");

// The six fields of the dialog, trimmed; a field sent as something other than text is refused
// with the body's own message, a field left out reads as empty (stored as '' by the statements).
CustomerDraft readCustomer(JsonBody &body)
{
    const auto field = [&body](const char *name, qsizetype longest) {
        return body.boundedText(QString::fromLatin1(name), longest).value_or(QString());
    };
    CustomerDraft customer;
    customer.name = field("name", kLongestName);
    customer.phone = field("phone", kLongestPhone);
    customer.email = field("email", kLongestEmail);
    customer.location = field("location", kLongestLocation);
    customer.idNumber = field("idNumber", kLongestIdNumber);
    customer.notes = field("notes", kLongestNotes);
    // Rule messages from validate join any type errors already in the body, so a single throw
    // reports every field's problem.
    const QMap<QString, QString> messages = validate(customer);
    for (auto it = messages.begin(); it != messages.end(); ++it)
        body.errors().add(it.key(), it.value());
    body.errors().throwIfAny();
    return customer;
}

// findParty is scoped to the company, so an unknown id and another company's customer both become
// 404.
PartyRecord existingParty(ServerContext &context, qint64 companyId, qint64 id)
{
    const std::optional<PartyRecord> party = findParty(context.db, companyId, id);
    if (!party)
        throw HttpError::notFound(kNotFound);
    return *party;
}

ApiResponse listPartiesRoute(ServerContext &context, ApiRequest &request)
{
    FieldErrors errors;
    // Paging problems are only collected here and are thrown at throwIfAny below.
    const PageRequest paging = PageRequest::read(request.query, errors);
    PartyFilter filter;
    filter.search = request.query.value(QStringLiteral("search"));
    // Only the exact text "true" turns a flag on; "1" or "TRUE" leave it off.
    filter.withBalanceOnly
        = request.query.value(QStringLiteral("withBalanceOnly")) == QStringLiteral("true");
    // The filter uses the caller's own id, never a value taken from the query.
    if (request.query.value(QStringLiteral("dealtWithByMe")) == QStringLiteral("true"))
        filter.dealtWithBy = request.user().userId;
    errors.throwIfAny();
    const PartyList list = listParties(
        context.db, request.user().companyId, filter, paging.pageSize, paging.offset());
    QJsonArray items;
    for (const PartyRecord &party : list.items)
        items.append(party.toJson());
    return ApiResponse::json(paging.answer(items, list.total));
}

ApiResponse partyOptionsRoute(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(partyOptions(context.db, request.user().companyId));
}

// The customer with every payment on the account; a role that sees only its own records gets
// only the payments it recorded.
ApiResponse getParty(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    QJsonObject party = existingParty(context, caller.companyId, request.idArg()).toJson();
    const std::optional<qint64> onlyBy = roleCodeCan(caller.role, Capability::SeeAll)
                                             ? std::nullopt
                                             : std::optional<qint64>(caller.userId);
    party.insert(
        QStringLiteral("payments"),
        paymentsJson(partyPayments(context.db, caller.companyId, request.idArg(), onlyBy)));
    return ApiResponse::json(party);
}

ApiResponse createParty(ServerContext &context, ApiRequest &request)
{
    // Validation happens before WriteRoute starts, so a bad body is refused before any write.
    JsonBody body = request.json();
    const CustomerDraft customer = readCustomer(body);
    return WriteRoute(context, request).run([&](const Caller &caller) {
        // freeReference is given a test of whether a candidate code is already used in the
        // caller's company.
        const QString code = freeReference([&](const QString &candidate) {
            return partyCodeTaken(context.db, caller.companyId, candidate);
        });
        const qint64 id = insertParty(
            context.db, caller.companyId, code, customer, caller.userId, context.clock.nowMs());
        // The customer is read back so the 201 answer has the same shape as a list entry, totals
        // included. The second part is the activity entry: action, object kind, id and a
        // description.
        return Written{
            ApiResponse::json(existingParty(context, caller.companyId, id).toJson(), 201),
            {{QStringLiteral("customer_added"),
              QStringLiteral("party"),
              QString::number(id),
              QStringLiteral("Added %1 (%2)").arg(customer.name, customer.phone)}}};
    });
}

ApiResponse updateParty(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const CustomerDraft customer = readCustomer(body);
    return WriteRoute(context, request).run([&](const Caller &caller) {
        // Looking the customer up first makes an unknown id a 404 rather than a silent update of
        // no rows; the second read returns the stored values.
        const PartyRecord before = existingParty(context, caller.companyId, request.idArg());
        updatePartyDetails(context.db, caller.companyId, before.id, customer);
        return Written{
            ApiResponse::json(existingParty(context, caller.companyId, before.id).toJson()),
            {{QStringLiteral("customer_updated"),
              QStringLiteral("party"),
              QString::number(before.id),
              QStringLiteral("Edited the details of %1").arg(customer.name)}}};
    });
}

} // namespace

void registerPartyRoutes(Router &router, ServerContext &context)
{
    // The three reads share this rule, built from Record and SeeAll.
    const RouteAccess readers = RouteAccess::of(Access{Capability::Record, Capability::SeeAll});
    router.add("GET", "/parties", readers, context, listPartiesRoute);
    router.add("GET", "/parties/options", readers, context, partyOptionsRoute);
    // The captured digits are the id that idArg returns.
    router.add("GET", "/parties/(\\d+)", readers, context, getParty);
    // Customers are added at the counter; changing one's details is a trade decision.
    router.add(
        "POST", "/parties", RouteAccess::of(Access{Capability::Record}), context, createParty);
    router.add(
        "PUT", "/parties/(\\d+)", RouteAccess::of(Access{Capability::Trade}), context, updateParty);
}

} // namespace tamrik::server
