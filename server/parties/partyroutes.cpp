#include "server/parties/partyroutes.h"

#include "core/fieldlimits.h"
#include "customers/customerrules.h"
#include "server/access/routeaccess.h"
#include "server/audit/auditlog.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/parties/partyrecords.h"
#include "server/payments/paymentrecord.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QJsonArray>
#include <QSqlQuery>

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
    const QMap<QString, QString> messages = validate(customer);
    for (auto it = messages.begin(); it != messages.end(); ++it)
        body.errors().add(it.key(), it.value());
    body.errors().throwIfAny();
    return customer;
}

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
    const PageRequest paging = PageRequest::read(request.query, errors);
    PartyFilter filter;
    filter.search = request.query.value(QStringLiteral("search"));
    filter.withBalanceOnly
        = request.query.value(QStringLiteral("withBalanceOnly")) == QStringLiteral("true");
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

ApiResponse partyOptions(ServerContext &context, ApiRequest &request)
{
    QSqlQuery rows = context.db.exec(QStringLiteral("SELECT id, name, phone FROM parties WHERE "
                                                    "company_id = ? ORDER BY LOWER(name), id"),
                                     {request.user().companyId});
    QJsonArray options;
    while (rows.next()) {
        options.append(QJsonObject{{QStringLiteral("id"), rows.value(0).toLongLong()},
                                   {QStringLiteral("name"), rows.value(1).toString()},
                                   {QStringLiteral("phone"), rows.value(2).toString()}});
    }
    return ApiResponse::json(options);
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
    JsonBody body = request.json();
    const CustomerDraft customer = readCustomer(body);
    const Caller &caller = request.user();
    const qint64 id = context.db.transaction([&] {
        context.db.lockCompany(caller.companyId);
        const QString code = freeReference([&](const QString &candidate) {
            return context.db
                .scalar(QStringLiteral("SELECT id FROM parties WHERE company_id = ? AND code = ?"),
                        {caller.companyId, candidate})
                .isValid();
        });
        QSqlQuery inserted = context.db.exec(
            QStringLiteral("INSERT INTO parties (company_id, code, name, phone, email, location, "
                           "id_number, notes, created_by, created_at) "
                           "VALUES (?, ?, ?, ?, COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''), "
                           "COALESCE(?, ''), ?, ?) RETURNING id"),
            {caller.companyId,
             code,
             customer.name,
             customer.phone,
             customer.email,
             customer.location,
             customer.idNumber,
             customer.notes,
             caller.userId,
             context.clock.nowMs()});
        inserted.next();
        const qint64 partyId = inserted.value(0).toLongLong();
        context.audit.append(caller,
                             QStringLiteral("customer_added"),
                             QStringLiteral("party"),
                             QString::number(partyId),
                             QStringLiteral("Added %1 (%2)").arg(customer.name, customer.phone));
        return partyId;
    });
    return ApiResponse::json(existingParty(context, caller.companyId, id).toJson(), 201);
}

ApiResponse updateParty(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const CustomerDraft customer = readCustomer(body);
    const Caller &caller = request.user();
    context.db.transaction([&] {
        const PartyRecord before = existingParty(context, caller.companyId, request.idArg());
        context.db.exec(
            QStringLiteral("UPDATE parties SET name = ?, phone = ?, email = COALESCE(?, ''), "
                           "location = COALESCE(?, ''), id_number = COALESCE(?, ''), "
                           "notes = COALESCE(?, '') WHERE id = ? AND company_id = ?"),
            {customer.name,
             customer.phone,
             customer.email,
             customer.location,
             customer.idNumber,
             customer.notes,
             before.id,
             caller.companyId});
        context.audit.append(caller,
                             QStringLiteral("customer_updated"),
                             QStringLiteral("party"),
                             QString::number(before.id),
                             QStringLiteral("Edited the details of %1").arg(customer.name));
    });
    return ApiResponse::json(existingParty(context, caller.companyId, request.idArg()).toJson());
}

} // namespace

void registerPartyRoutes(Router &router, ServerContext &context)
{
    const RouteAccess readers = RouteAccess::of(Access{Capability::Record, Capability::SeeAll});
    router.add("GET", "/parties", readers, context, listPartiesRoute);
    router.add("GET", "/parties/options", readers, context, partyOptions);
    router.add("GET", "/parties/(\\d+)", readers, context, getParty);
    // Customers are added at the counter; changing one's details is a trade decision.
    router.add(
        "POST", "/parties", RouteAccess::of(Access{Capability::Record}), context, createParty);
    router.add(
        "PUT", "/parties/(\\d+)", RouteAccess::of(Access{Capability::Trade}), context, updateParty);
}

} // namespace tamrik::server
