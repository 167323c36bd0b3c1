/*
 * Serves the four password routes. Change-password needs a signed-in caller; forgot, reset and
 * recovery-code are open. Every check of a secret is guarded by the sign-in throttle: check before
 * comparing, recordFailure on a miss, and forget on a reset or recovery success. Writes run
 * through WriteRoute or writeAccount, with an activity entry aimed at the user's row.
 */
#include "server/auth/authroutes.h"

#include "server/auth/accountmail.h"
#include "server/auth/emailcodes.h"
#include "server/auth/passwordhasher.h"
#include "server/auth/secrets.h"
#include "server/auth/sessionstore.h"
#include "server/auth/signinthrottle.h"
#include "server/auth/userrecord.h"
#include "server/clock.h"
#include "server/http/accountwrite.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/store/database.h"
#include "server/validation/fieldrules.h"

namespace tamrik::server {

namespace {

// Reset codes last 15 minutes.
constexpr qint64 kResetCodeLifetimeMs = 15 * 60 * 1000;

// The password is hashed before storing; only the hash reaches the database.
void setPassword(ServerContext &context, const UserRecord &user, const QString &password)
{
    setUserPasswordHash(context.db, user, context.passwords.hash(password));
}

Activity passwordActivity(const UserRecord &user, const QString &action, const QString &summary)
{
    return Activity{action, QStringLiteral("user"), QString::number(user.id), summary};
}

// All field checks come first. Then the current password is checked against the caller's own
// record, and only after that is the new one written.
ApiResponse changePassword(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString current = body.text(QStringLiteral("current")).value_or(QString());
    const QString next = body.text(QStringLiteral("next")).value_or(QString());
    // The current password is only required to be non-empty here; its real check is the hash
    // comparison below.
    if (current.isEmpty())
        body.errors().add(QStringLiteral("current"), QStringLiteral("Enter your current password"));
    if (const auto message = checkShortPassword(next))
        body.errors().add(QStringLiteral("next"), *message);
    // Throws every collected field error at once, so the client sees both fields' problems
    // together.
    body.errors().throwIfAny();

    const Caller &caller = request.user();
    // The check comes before the slow hash comparison, so a throttled caller gets no answer about
    // the password.
    context.throttle.check(caller.username, request.remoteAddress);
    const std::optional<UserRecord> user = findUser(context.db, caller.companyId, caller.userId);
    // A missing user and a wrong password give the same field error and both count as a failure.
    if (!user || !context.passwords.verify(user->passwordHash, current)) {
        context.throttle.recordFailure(caller.username, request.remoteAddress);
        throw HttpError::invalidField(QStringLiteral("current"),
                                      QStringLiteral("That is not your current password"));
    }
    // Only the caller's own session survives: every other session of this user is revoked in the
    // same write.
    return WriteRoute(context, request).run([&](const Caller &) {
        setPassword(context, *user, next);
        // Whoever else knew the old password is signed out; this sign-in goes on.
        context.sessions.signOutEverywhereElse(caller.companyId, caller.userId, caller.sessionId);
        return Written{
            ApiResponse::noContent(),
            {passwordActivity(*user,
                              QStringLiteral("password_changed"),
                              QStringLiteral("%1 changed their password").arg(user->username))}};
    });
}

// Sends an emailed reset code only to an account that is active, has a verified e-mail and has an
// address. Every other case, including an unknown identifier, returns the same 204.
ApiResponse forgotPassword(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString identifier
        = body.text(QStringLiteral("identifier")).value_or(QString()).trimmed();
    if (identifier.isEmpty())
        body.errors().add(QStringLiteral("identifier"),
                          QStringLiteral("Enter your email or sign-in name"));
    body.errors().throwIfAny();
    // The same answer whether or not the account exists.
    context.db.transaction([&] {
        const std::optional<UserRecord> user = findUserByIdentifier(context.db, identifier);
        if (!user || !user->active || !user->emailVerified || user->email.isEmpty())
            return;
        // Two groups give an eight-character code such as "ABCD-EFGH".
        const QString code = newCode(2);
        EmailCodes::issue(
            context.db, context.clock, *user, EmailCodes::kReset, code, kResetCodeLifetimeMs);
        context.mail.send(passwordCodeMail(user->email, user->fullName, code));
    });
    return ApiResponse::noContent();
}

// The fields shared by the reset and recovery-code requests.
struct CodeRequest
{
    QString identifier;
    QString code;
    QString password;
};

// The code is normalized as read, so " abcd-efgh " becomes "ABCD-EFGH" before any comparison. The
// message for a missing code is chosen by the calling route.
CodeRequest readCodeRequest(ApiRequest &request, const QString &missingCodeMessage)
{
    JsonBody body = request.json();
    CodeRequest read{body.text(QStringLiteral("identifier")).value_or(QString()).trimmed(),
                     normalizedCode(body.text(QStringLiteral("code")).value_or(QString())),
                     body.text(QStringLiteral("password")).value_or(QString())};
    if (read.identifier.isEmpty())
        body.errors().add(QStringLiteral("identifier"),
                          QStringLiteral("Enter your email or sign-in name"));
    if (read.code.isEmpty())
        body.errors().add(QStringLiteral("code"), missingCodeMessage);
    if (const auto message
        = checkNewPassword(read.password, QStringLiteral("Use at least 10 characters")))
        body.errors().add(QStringLiteral("password"), *message);
    body.errors().throwIfAny();
    return read;
}

// An emailed code is accepted only for the user the identifier names. consume is not called at all
// for an unknown identifier.
ApiResponse resetPassword(ServerContext &context, ApiRequest &request)
{
    const CodeRequest read
        = readCodeRequest(request, QStringLiteral("Enter the code from the email"));
    context.throttle.check(read.identifier, request.remoteAddress);
    const std::optional<UserRecord> user = findUserByIdentifier(context.db, read.identifier);
    const bool accepted = user
                          && EmailCodes::consume(
                              context.db, context.clock, EmailCodes::kReset, read.code, user->id);
    // An unknown identifier and a wrong or expired code share one error, and each counts as a
    // throttle failure.
    if (!accepted) {
        context.throttle.recordFailure(read.identifier, request.remoteAddress);
        throw HttpError::invalidField(
            QStringLiteral("code"),
            QStringLiteral("That code is not right or has expired. Ask for a new one."));
    }
    // A success clears the failure count for this identifier and address.
    context.throttle.forget(read.identifier, request.remoteAddress);
    writeAccount(context, [&] {
        setPassword(context, *user, read.password);
        // Resets are made without a session, so every session of the user is revoked.
        context.sessions.signOutEverywhere(user->companyId, user->id);
        return AccountWritten{
            *user,
            {passwordActivity(
                *user,
                QStringLiteral("password_reset"),
                QStringLiteral("%1 set a new password with an emailed code").arg(user->username))}};
    });
    return ApiResponse::noContent();
}

// Compares the digest of the typed recovery code with the stored digest. An account with no stored
// digest never matches.
ApiResponse useRecoveryCode(ServerContext &context, ApiRequest &request)
{
    const CodeRequest read = readCodeRequest(request, QStringLiteral("Enter your recovery code"));
    context.throttle.check(read.identifier, request.remoteAddress);
    const std::optional<UserRecord> user = findUserByIdentifier(context.db, read.identifier);
    if (!user || user->recoveryCodeHash.isEmpty()
        || user->recoveryCodeHash != digestOf(read.code)) {
        context.throttle.recordFailure(read.identifier, request.remoteAddress);
        throw HttpError::invalidField(QStringLiteral("code"),
                                      QStringLiteral("That recovery code is not right."));
    }
    context.throttle.forget(read.identifier, request.remoteAddress);
    // Four groups give a 19-character code. It replaces the used one, and only its digest is
    // stored.
    const QString nextCode = newCode(4);
    writeAccount(context, [&] {
        // Gets both the used code's digest and the new one, alongside the new password hash.
        setRecoveredPassword(context.db,
                             *user,
                             context.passwords.hash(read.password),
                             digestOf(read.code),
                             digestOf(nextCode));
        context.sessions.signOutEverywhere(user->companyId, user->id);
        return AccountWritten{
            *user,
            {passwordActivity(*user,
                              QStringLiteral("recovery_code_used"),
                              QStringLiteral("%1 set a new password with the recovery code")
                                  .arg(user->username))}};
    });
    // The only place the new recovery code is given out in plain text.
    return ApiResponse::json(QJsonObject{{QStringLiteral("recoveryCode"), nextCode}});
}

} // namespace

// Only change-password requires sign-in; the other three are reached by people who cannot sign in.
void registerPasswordRoutes(Router &router, ServerContext &context)
{
    router.add("POST", "/auth/change-password", RouteAccess::signedIn(), context, changePassword);
    router.add("POST", "/auth/forgot-password", RouteAccess::open(), context, forgotPassword);
    router.add("POST", "/auth/reset-password", RouteAccess::open(), context, resetPassword);
    router.add("POST", "/auth/recovery-code", RouteAccess::open(), context, useRecoveryCode);
}

} // namespace tamrik::server
