#include "server/users/userroutes.h"

#include "server/access/routeaccess.h"
#include "server/audit/auditlog.h"
#include "server/auth/accountmail.h"
#include "server/auth/passwordhasher.h"
#include "server/auth/sessionstore.h"
#include "server/auth/signinthrottle.h"
#include "server/auth/userrecord.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/store/database.h"
#include "server/users/usernames.h"
#include "server/validation/fieldrules.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

const QString kLastAdminMessage = QStringLiteral(
    "The company needs at least one active administrator. Make someone else an administrator "
    "first.");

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
    if (user.role != QStringLiteral("admin") || !user.active || user.archived)
        return false;
    return context.db
               .scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE company_id = ? AND role = "
                                      "'admin' AND active = 1 AND archived = 0"),
                       {user.companyId})
               .toLongLong()
           <= 1;
}

ApiResponse listUsers(ServerContext &context, ApiRequest &request)
{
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
    if (!email.isEmpty()) {
        if (const auto message = checkEmail(email))
            errors.add(QStringLiteral("email"), *message);
    }
    if (const auto message = checkNewPassword(password, QStringLiteral("At least 10 characters")))
        errors.add(QStringLiteral("password"), *message);
    if (!roleFromCode(role).has_value())
        errors.add(QStringLiteral("role"), QStringLiteral("Choose a role"));
    errors.throwIfAny();

    const Caller &caller = request.user();
    const QString passwordHash = context.passwords.hash(password);
    const UserRecord created = context.db.transaction([&] {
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
        user.username = freeUsername(context.db, fullName);
        // An address typed by the administrator counts as confirmed: they vouch for it.
        QSqlQuery inserted = context.db.exec(
            QStringLiteral("INSERT INTO users (company_id, full_name, username, email, email_key, "
                           "email_verified, password_hash, role, created_at) "
                           "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?) RETURNING id"),
            {user.companyId,
             fullName,
             user.username,
             email.isEmpty() ? QVariant() : QVariant(email),
             email.isEmpty() ? QVariant() : QVariant(emailKey(email)),
             passwordHash,
             role,
             context.clock.nowMs()});
        inserted.next();
        user.id = inserted.value(0).toLongLong();
        context.audit.append(
            caller,
            QStringLiteral("user_added"),
            QStringLiteral("user"),
            QString::number(user.id),
            QStringLiteral("Added %1 (%2) as %3").arg(fullName, user.username, role));
        return user;
    });
    return ApiResponse::json(userJson(created), 201);
}

ApiResponse setRole(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString role = body.text(QStringLiteral("role")).value_or(QString());
    if (!roleFromCode(role).has_value())
        body.errors().add(QStringLiteral("role"), QStringLiteral("Choose a role"));
    body.errors().throwIfAny();
    context.db.transaction([&] {
        context.db.lockCompany(request.user().companyId);
        const UserRecord user = existingUser(context, request);
        if (user.role == role)
            return;
        if (isLastActiveAdmin(context, user))
            throw HttpError::conflict(kLastAdminMessage,
                                      {{QStringLiteral("role"), kLastAdminMessage}});
        context.db.exec(QStringLiteral("UPDATE users SET role = ? WHERE id = ? AND company_id = ?"),
                        {role, user.id, user.companyId});
        context.audit.append(
            request.user(),
            QStringLiteral("role_changed"),
            QStringLiteral("user"),
            QString::number(user.id),
            QStringLiteral("%1 (%2): %3 to %4").arg(user.fullName, user.username, user.role, role));
    });
    return ApiResponse::noContent();
}

ApiResponse setActive(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const std::optional<bool> active = body.boolean(QStringLiteral("active"));
    if (!active)
        body.errors().add(QStringLiteral("active"), QStringLiteral("Choose yes or no."));
    body.errors().throwIfAny();
    context.db.transaction([&] {
        context.db.lockCompany(request.user().companyId);
        const UserRecord user = existingUser(context, request);
        if (user.active == *active)
            return;
        if (!*active && isLastActiveAdmin(context, user))
            throw HttpError::conflict(kLastAdminMessage);
        context.db.exec(
            QStringLiteral("UPDATE users SET active = ? WHERE id = ? AND company_id = ?"),
            {*active ? 1 : 0, user.id, user.companyId});
        if (!*active)
            context.sessions.signOutEverywhere(user.companyId, user.id);
        context.audit.append(request.user(),
                             *active ? QStringLiteral("user_reactivated")
                                     : QStringLiteral("user_deactivated"),
                             QStringLiteral("user"),
                             QString::number(user.id),
                             QStringLiteral("%1 (%2)").arg(user.fullName, user.username));
    });
    return ApiResponse::noContent();
}

ApiResponse resetPassword(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString newPassword = body.text(QStringLiteral("newPassword")).value_or(QString());
    const QString ownPassword = body.text(QStringLiteral("currentPassword")).value_or(QString());
    if (const auto message = checkShortPassword(newPassword))
        body.errors().add(QStringLiteral("newPassword"), *message);
    if (ownPassword.isEmpty())
        body.errors().add(QStringLiteral("currentPassword"),
                          QStringLiteral("Enter your own password to confirm"));
    body.errors().throwIfAny();

    const Caller &caller = request.user();
    const UserRecord user = existingUser(context, request);
    context.throttle.check(caller.username, request.remoteAddress);
    const std::optional<UserRecord> admin = findUser(context.db, caller.companyId, caller.userId);
    if (!admin || !context.passwords.verify(admin->passwordHash, ownPassword)) {
        context.throttle.recordFailure(caller.username, request.remoteAddress);
        throw HttpError::invalidField(QStringLiteral("currentPassword"),
                                      QStringLiteral("That is not your password"));
    }
    const QString hash = context.passwords.hash(newPassword);
    context.db.transaction([&] {
        context.db.exec(
            QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ? AND company_id = ?"),
            {hash, user.id, user.companyId});
        context.sessions.signOutEverywhere(user.companyId, user.id);
        context.audit.append(
            caller,
            QStringLiteral("password_reset"),
            QStringLiteral("user"),
            QString::number(user.id),
            QStringLiteral("Set a new password for %1 (%2)").arg(user.fullName, user.username));
        if (!user.email.isEmpty())
            context.mail.send(passwordResetNoticeMail(user.email, user.fullName, user.username));
    });
    return ApiResponse::noContent();
}

ApiResponse removeUser(ServerContext &context, ApiRequest &request)
{
    const QString outcome = context.db.transaction([&] {
        context.db.lockCompany(request.user().companyId);
        const UserRecord user = existingUser(context, request);
        if (isLastActiveAdmin(context, user))
            throw HttpError::conflict(kLastAdminMessage);
        // Anything they logged beyond signing in is a record that keeps their name.
        const bool recorded
            = context.db
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE company_id = ? AND "
                                         "user_id = ? AND entity_type NOT IN ('session', "
                                         "'device')"),
                          {user.companyId, user.id})
                  .toLongLong()
              > 0;
        if (recorded) {
            context.db.exec(
                QStringLiteral(
                    "UPDATE users SET archived = 1, active = 0 WHERE id = ? AND company_id = ?"),
                {user.id, user.companyId});
            context.sessions.signOutEverywhere(user.companyId, user.id);
        } else {
            context.db.exec(
                QStringLiteral("DELETE FROM sessions WHERE user_id = ? AND company_id = ?"),
                {user.id, user.companyId});
            context.db.exec(QStringLiteral("DELETE FROM users WHERE id = ? AND company_id = ?"),
                            {user.id, user.companyId});
        }
        const QString result = recorded ? QStringLiteral("archived") : QStringLiteral("deleted");
        context.audit.append(
            request.user(),
            QStringLiteral("user_removed"),
            QStringLiteral("user"),
            QString::number(user.id),
            QStringLiteral("%1 (%2), %3").arg(user.fullName, user.username, result));
        return result;
    });
    return ApiResponse::json(QJsonObject{{QStringLiteral("outcome"), outcome}});
}

} // namespace

void registerUserRoutes(Router &router, ServerContext &context)
{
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
    router.add("PUT", "/users/(\\d+)/password", company, context, resetPassword);
    router.add("DELETE", "/users/(\\d+)", company, context, removeUser);
}

} // namespace tamrik::server
