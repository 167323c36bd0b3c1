/*
 * Serves the four sign-in endpoints. Login checks the body, consults the throttle, looks the
 * account up and verifies the password, then hands the user to SessionStore for a new session.
 * Refresh and logout pass a refresh token straight to the store, and me reads the caller's record
 * back. Login must call the throttle's check before the lookup, recordFailure on each wrong
 * answer, and forget only once the password is right. Only me needs a signed-in caller; the other
 * three routes are open.
 */
#include "server/auth/authroutes.h"

#include "server/auth/passwordhasher.h"
#include "server/auth/sessionstore.h"
#include "server/auth/signinthrottle.h"
#include "server/auth/userrecord.h"
#include "server/http/router.h"
#include "server/servercontext.h"

namespace tamrik::server {

namespace {

// One answer for both an unknown account and a wrong password, so the reply does not show which
// accounts exist.
HttpError wrongCredentials()
{
    return HttpError::unauthorized(
        QStringLiteral("The email, sign-in name or password is not right."));
}

ApiResponse login(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    // Trimmed here; the throttle key and the lookup both trim and lowercase again, so "Ana " and
    // "ana" share one failure count and one account.
    const QString identifier
        = body.text(QStringLiteral("identifier")).value_or(QString()).trimmed();
    const QString password = body.text(QStringLiteral("password")).value_or(QString());
    if (identifier.isEmpty())
        body.errors().add(QStringLiteral("identifier"),
                          QStringLiteral("Enter your email or sign-in name"));
    if (password.isEmpty())
        body.errors().add(QStringLiteral("password"), QStringLiteral("Enter your password"));
    // Both field errors are gathered before throwIfAny, so an empty identifier and an empty
    // password are reported in one answer.
    body.errors().throwIfAny();

    // A blocked caller gets 429 here, before the password is checked, so a right guess made during
    // a block is not confirmed.
    context.throttle.check(identifier, request.remoteAddress);
    const std::optional<UserRecord> user = findUserByIdentifier(context.db, identifier);
    // An unknown account costs the same time and gets the same answer as a wrong password.
    const bool passwordRight = user ? context.passwords.verify(user->passwordHash, password)
                                    : (context.passwords.verifyNothing(password), false);
    // Only a wrong password counts as a failure; disabled and unverified accounts below have
    // already passed the password check.
    if (!passwordRight) {
        context.throttle.recordFailure(identifier, request.remoteAddress);
        throw wrongCredentials();
    }
    // Failures are forgotten before the active and verified checks, so an account refused with 403
    // does not keep counting toward a block.
    context.throttle.forget(identifier, request.remoteAddress);
    // These 403 answers come only after a right password, so an account's state is shown only to
    // someone who knows it.
    if (!user->active)
        throw HttpError(403,
                        QStringLiteral("account_disabled"),
                        QStringLiteral("This account has been disabled. Ask your administrator."));
    if (!user->emailVerified)
        throw HttpError(403,
                        QStringLiteral("email_unverified"),
                        QStringLiteral("Confirm your email address first: open the link we sent "
                                       "you, or send the confirmation email again."));
    return ApiResponse::json(
        context.sessions.signIn(*user, request, QStringLiteral("with a password")));
}

ApiResponse refresh(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString token = body.text(QStringLiteral("refreshToken")).value_or(QString());
    // An absent or empty token is refused at once with 401, without reaching the store.
    if (token.isEmpty())
        throw HttpError::unauthorized();
    return ApiResponse::json(context.sessions.refresh(token));
}

ApiResponse logout(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString token = body.text(QStringLiteral("refreshToken")).value_or(QString());
    // Logout answers 204 with or without a token, and for tokens the store does not know.
    if (!token.isEmpty())
        context.sessions.signOut(token);
    return ApiResponse::noContent();
}

ApiResponse me(ServerContext &context, ApiRequest &request)
{
    // The record is read fresh from the database within the caller's company, so an account
    // removed since its access token was issued gets 401.
    const std::optional<UserRecord> user
        = findUser(context.db, request.user().companyId, request.user().userId);
    if (!user)
        throw HttpError::unauthorized();
    return ApiResponse::json(userJson(*user));
}

} // namespace

void registerSignInRoutes(Router &router, ServerContext &context)
{
    router.add("POST", "/auth/login", RouteAccess::open(), context, login);
    router.add("POST", "/auth/refresh", RouteAccess::open(), context, refresh);
    router.add("POST", "/auth/logout", RouteAccess::open(), context, logout);
    router.add("GET", "/auth/me", RouteAccess::signedIn(), context, me);
}

} // namespace tamrik::server
