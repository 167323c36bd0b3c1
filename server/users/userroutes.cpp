/*
 * HTTP handlers for an administrator's management of the people in their own company. Each handler
 * first gathers every field problem of its JSON body and throws them together, then does its
 * lookup and change inside WriteRoute::run, returning a Written that pairs the response with the
 * activity entries to record. existingUser limits every lookup to the caller's company, and
 * isLastActiveAdmin guards role changes, deactivation and removal so that one active administrator
 * remains. Deactivating, archiving and setting a new password also end all of that person's
 * sessions.
 */
#include "server/users/userroutes.h"

#include "server/access/routeaccess.h"
#include "server/auth/accountmail.h"
#include "server/auth/passwordhasher.h"
#include "server/auth/sessionstore.h"
#include "server/auth/signinthrottle.h"
#include "server/auth/userrecord.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/store/database.h"
#include "server/users/usernames.h"
#include "server/validation/fieldrules.h"

#include <QJsonArray>

namespace tamrik::server {

namespace {

// Shared by the three last-administrator guards; setRole also attaches it to the role field so the
// form can mark it.
const QString kLastAdminMessage = QStringLiteral(
    "The company needs at least one active administrator. Make someone else an administrator "
    "first.");

// The id from the path is looked up only within the caller's company, so an id of another company
// gets the same 404 as a missing one; archived people count as missing too.
UserRecord existingUser(ServerContext &context, const ApiRequest &request)
{
    const std::optional<UserRecord> user
        = findUser(context.db, request.user().companyId, request.idArg());
    if (!user || user->archived)
        throw HttpError::notFound(QStringLiteral("That person was not found."));
    return *user;
}

// Whether taking this administrator's rights away would leave the company without one.
bool isLastActiveAdmin(ServerContext &context, const UserRecord &user)
{
    // Someone who is not an active, unarchived admin is never the last one; for someone who is, a
    // company count of 1 or fewer means taking their rights leaves none.
    if (user.role != QStringLiteral("admin") || !user.active || user.archived)
        return false;
    return activeAdminCount(context.db, user.companyId) <= 1;
}

ApiResponse listUsers(ServerContext &context, ApiRequest &request)
{
    // Callers without the Company capability still get the list but with each entry's email
    // removed.
    const bool showEmail = roleCodeCan(request.user().role, Capability::Company);
    QJsonArray list;
    for (const UserRecord &user : companyUsers(context.db, request.user().companyId)) {
        QJsonObject json = userJson(user);
        if (!showEmail)
            json.remove(QStringLiteral("email"));
        list.append(json);
    }
    return ApiResponse::json(list);
}

ApiResponse createUser(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString fullName = body.text(QStringLiteral("fullName")).value_or(QString()).trimmed();
    const QString email = body.text(QStringLiteral("email")).value_or(QString()).trimmed();
    const QString password = body.text(QStringLiteral("password")).value_or(QString());
    const QString role = body.text(QStringLiteral("role")).value_or(QString());
    FieldErrors &errors = body.errors();
    if (const auto message = checkStaffName(fullName))
        errors.add(QStringLiteral("fullName"), *message);
    // The address is optional: an empty one is neither checked here nor tested for uniqueness
    // later.
    if (!email.isEmpty()) {
        if (const auto message = checkEmail(email))
            errors.add(QStringLiteral("email"), *message);
    }
    if (const auto message = checkNewPassword(password, QStringLiteral("At least 10 characters")))
        errors.add(QStringLiteral("password"), *message);
    if (!roleFromCode(role).has_value())
        errors.add(QStringLiteral("role"), QStringLiteral("Choose a role"));
    // Throws before any hashing or store access, so a bad form costs nothing and changes nothing.
    errors.throwIfAny();

    const QString passwordHash = context.passwords.hash(password);
    return WriteRoute(context, request).run([&](const Caller &caller) {
        // findUserByEmail takes no company id, so the address must be unused by any account; a
        // clash answers 409 with an error on the email field.
        if (!email.isEmpty() && findUserByEmail(context.db, email))
            throw HttpError::conflict(
                QStringLiteral("Another account already uses this email address."),
                {{QStringLiteral("email"),
                  QStringLiteral("Another account already uses this email address")}});
        UserRecord user;
        user.companyId = caller.companyId;
        user.fullName = fullName;
        user.email = email;
        user.role = role;
        // freeUsername searches every company's accounts, so a second "Kofi" anywhere becomes
        // "kofi2".
        user.username = freeUsername(context.db, fullName);
        // The id returned by the insert is written back so both the 201 body and the activity
        // entry carry it.
        user.id = insertStaffUser(context.db, user, passwordHash, context.clock.nowMs());
        return Written{
            ApiResponse::json(userJson(user), 201),
            {{QStringLiteral("user_added"),
              QStringLiteral("user"),
              QString::number(user.id),
              QStringLiteral("Added %1 (%2) as %3").arg(fullName, user.username, role)}}};
    });
}

ApiResponse setRole(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString role = body.text(QStringLiteral("role")).value_or(QString());
    if (!roleFromCode(role).has_value())
        body.errors().add(QStringLiteral("role"), QStringLiteral("Choose a role"));
    body.errors().throwIfAny();
    return WriteRoute(context, request).run([&](const Caller &) {
        const UserRecord user = existingUser(context, request);
        Written written{ApiResponse::noContent(), {}};
        // Setting the role a person already has answers 204 and logs no activity.
        if (user.role == role)
            return written;
        // Reached only for a real change, so for the last active admin any new role is a loss of
        // admin rights and is refused.
        if (isLastActiveAdmin(context, user))
            throw HttpError::conflict(kLastAdminMessage,
                                      {{QStringLiteral("role"), kLastAdminMessage}});
        setUserRole(context.db, user, role);
        // user is the copy read before setUserRole, so user.role here is still the old role for
        // the "from … to …" text.
        written.activities.append(
            Activity{QStringLiteral("role_changed"),
                     QStringLiteral("user"),
                     QString::number(user.id),
                     QStringLiteral("%1 (%2): %3 to %4")
                         .arg(user.fullName, user.username, user.role, role)});
        return written;
    });
}

ApiResponse setActive(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const std::optional<bool> active = body.boolean(QStringLiteral("active"));
    if (!active)
        body.errors().add(QStringLiteral("active"), QStringLiteral("Choose yes or no."));
    body.errors().throwIfAny();
    return WriteRoute(context, request).run([&](const Caller &) {
        const UserRecord user = existingUser(context, request);
        Written written{ApiResponse::noContent(), {}};
        // Asking for the state a person already has answers 204 with no activity.
        if (user.active == *active)
            return written;
        // Only deactivation is guarded; reactivating someone never takes an admin away.
        if (!*active && isLastActiveAdmin(context, user))
            throw HttpError::conflict(kLastAdminMessage);
        setUserActive(context.db, user, *active);
        // Sessions end only on deactivation, so anyone signed in as that person cannot go on
        // working.
        if (!*active)
            context.sessions.signOutEverywhere(user.companyId, user.id);
        written.activities.append(Activity{
            *active ? QStringLiteral("user_reactivated") : QStringLiteral("user_deactivated"),
            QStringLiteral("user"),
            QString::number(user.id),
            QStringLiteral("%1 (%2)").arg(user.fullName, user.username)});
        return written;
    });
}

// The administrator confirms with their own password, and the new password follows the shorter
// 6-character rule.
ApiResponse resetStaffPassword(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString newPassword = body.text(QStringLiteral("newPassword")).value_or(QString());
    const QString ownPassword = body.text(QStringLiteral("currentPassword")).value_or(QString());
    if (const auto message = checkShortPassword(newPassword))
        body.errors().add(QStringLiteral("newPassword"), *message);
    // Only presence is checked here; whether it is right is tested after validation against the
    // caller's own stored hash.
    if (ownPassword.isEmpty())
        body.errors().add(QStringLiteral("currentPassword"),
                          QStringLiteral("Enter your own password to confirm"));
    body.errors().throwIfAny();

    const Caller &caller = request.user();
    // The target is looked up first, so an unknown id answers 404 without counting as a failed
    // attempt.
    const UserRecord user = existingUser(context, request);
    // The throttle check comes before the hash comparison, and a wrong password records a failure
    // under the same username and address pair.
    context.throttle.check(caller.username, request.remoteAddress);
    const std::optional<UserRecord> admin = findUser(context.db, caller.companyId, caller.userId);
    // A missing record for the caller is answered exactly like a wrong password.
    if (!admin || !context.passwords.verify(admin->passwordHash, ownPassword)) {
        context.throttle.recordFailure(caller.username, request.remoteAddress);
        throw HttpError::invalidField(QStringLiteral("currentPassword"),
                                      QStringLiteral("That is not your password"));
    }
    const QString hash = context.passwords.hash(newPassword);
    return WriteRoute(context, request).run([&](const Caller &) {
        setUserPasswordHash(context.db, user, hash);
        // The target's sessions end so sign-ins made with the old password stop; the notice mail
        // goes only when the person has an address.
        context.sessions.signOutEverywhere(user.companyId, user.id);
        if (!user.email.isEmpty())
            context.mail.send(passwordResetNoticeMail(user.email, user.fullName, user.username));
        return Written{
            ApiResponse::noContent(),
            {{QStringLiteral("password_reset"),
              QStringLiteral("user"),
              QString::number(user.id),
              QStringLiteral("Set a new password for %1 (%2)").arg(user.fullName, user.username)}}};
    });
}

ApiResponse removeUser(ServerContext &context, ApiRequest &request)
{
    return WriteRoute(context, request).run([&](const Caller &) {
        // The last-admin guard comes before the choice between archiving and deleting, so neither
        // path can remove the last administrator.
        const UserRecord user = existingUser(context, request);
        if (isLastActiveAdmin(context, user))
            throw HttpError::conflict(kLastAdminMessage);
        // Anything they logged beyond signing in is a record that keeps their name.
        const bool recorded = hasRecordedActivity(context.db, user);
        // Archived people are kept for their records, hidden from existingUser and signed out;
        // people with nothing recorded are deleted outright, and the response reports which
        // happened.
        if (recorded) {
            archiveUser(context.db, user);
            context.sessions.signOutEverywhere(user.companyId, user.id);
        } else {
            deleteUser(context.db, user);
        }
        const QString outcome = recorded ? QStringLiteral("archived") : QStringLiteral("deleted");
        return Written{
            ApiResponse::json(QJsonObject{{QStringLiteral("outcome"), outcome}}),
            {{QStringLiteral("user_removed"),
              QStringLiteral("user"),
              QString::number(user.id),
              QStringLiteral("%1 (%2), %3").arg(user.fullName, user.username, outcome)}}};
    });
}

} // namespace

void registerUserRoutes(Router &router, ServerContext &context)
{
    // Every write needs the Company capability; only the list admits the wider access below.
    const RouteAccess company = RouteAccess::of(Access{Capability::Company});
    // Everyone who sees all records picks people in the "Recorded by" filters.
    router.add("GET",
               "/users",
               RouteAccess::of(Access{Capability::Company, Capability::SeeAll}),
               context,
               listUsers);
    router.add("POST", "/users", company, context, createUser);
    router.add("PUT", "/users/(\\d+)/role", company, context, setRole);
    router.add("PUT", "/users/(\\d+)/active", company, context, setActive);
    router.add("PUT", "/users/(\\d+)/password", company, context, resetStaffPassword);
    router.add("DELETE", "/users/(\\d+)", company, context, removeUser);
}

} // namespace tamrik::server
