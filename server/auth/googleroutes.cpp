/*
 * Runs Google sign-in in a browser through three routes. start checks the app's request and
 * redirects to Google with an attempt held by GoogleSignIn. callback takes that attempt back by
 * its state, resolves the Google identity to a person, hands the outcome to finish() under the
 * attempt's fingerprint and shows a plain page. handoff lets the app ask with its secret and, once
 * an outcome is there, turns it into a session. A signup for an unknown address creates the
 * company along the way.
 */
#include "server/auth/googleroutes.h"

#include "server/auth/companycreation.h"
#include "server/auth/googlesignin.h"
#include "server/auth/passwordhasher.h"
#include "server/auth/secrets.h"
#include "server/auth/sessionstore.h"
#include "server/auth/userrecord.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/store/database.h"
#include "server/validation/fieldrules.h"

#include <QRegularExpression>

namespace tamrik::server {

namespace {

const QString kReturnToApp = QStringLiteral("Return to TAMRIK and try again.");

// The same address goes to begin() and to identify(), because the OAuth code exchange requires the
// redirect URI to match the one used when the code was issued.
QString callbackUri(const ServerContext &context)
{
    return context.publicUrl + QStringLiteral("/auth/google/callback");
}

// What the browser page says for each way an attempt can end; the app shows its own notice.
QString reasonFor(const QString &code)
{
    if (code == QStringLiteral("google_cancelled"))
        return QStringLiteral("Google sign-in was cancelled.");
    if (code == QStringLiteral("google_state"))
        return QStringLiteral("That Google sign-in took too long.");
    if (code == QStringLiteral("google_unverified"))
        return QStringLiteral("Google has not confirmed that address.");
    if (code == QStringLiteral("google_no_account"))
        return QStringLiteral("No account uses that Google address. Create a company first.");
    if (code == QStringLiteral("google_unconfirmed"))
        return QStringLiteral("An account with that address has not been confirmed yet. Open the "
                              "confirmation email first, then sign in with Google.");
    if (code == QStringLiteral("account_disabled"))
        return QStringLiteral("This account has been disabled. Ask your administrator.");
    // Covers google_failed and any code not listed above.
    return QStringLiteral("Google sign-in failed.");
}

ApiResponse start(ServerContext &context, GoogleSignIn &google, const ApiRequest &request)
{
    if (!google.configured())
        return ApiResponse::page(QStringLiteral("Google sign-in is not set up"),
                                 QStringLiteral("This TAMRIK server does not offer Google sign-in. "
                                                "Return to TAMRIK and sign in with your email or "
                                                "sign-in name and password."),
                                 503);
    // The hand-off fingerprint must be exactly 64 lowercase hex characters; anything else,
    // uppercase included, is refused.
    static const QRegularExpression kFingerprint(QStringLiteral("^[0-9a-f]{64}$"));
    GoogleAttempt attempt;
    attempt.mode = request.query.value(QStringLiteral("mode"));
    attempt.fingerprint = request.query.value(QStringLiteral("handoff"));
    attempt.companyName = request.query.value(QStringLiteral("companyName")).trimmed();
    attempt.fullName = request.query.value(QStringLiteral("fullName")).trimmed();
    attempt.startedAt = context.clock.nowMs();
    const bool known
        = attempt.mode == QStringLiteral("login") || attempt.mode == QStringLiteral("signup");
    // For a signup, each name check's result must test false, meaning no problem was found. A
    // login skips the names entirely.
    const bool namesOk
        = attempt.mode != QStringLiteral("signup")
          || (!checkCompanyName(attempt.companyName) && !checkPersonName(attempt.fullName));
    if (!known || !kFingerprint.match(attempt.fingerprint).hasMatch() || !namesOk)
        return ApiResponse::page(QStringLiteral("This sign-in link is not complete"),
                                 QStringLiteral("Return to TAMRIK and press the Google button "
                                                "again."),
                                 400);
    return ApiResponse::redirect(google.begin(attempt, callbackUri(context)));
}

// Finds the person for a verified address, creating the company first on sign-up.
GoogleOutcome personFor(ServerContext &context, const GoogleAttempt &attempt, const QString &email)
{
    return context.db.transaction([&] {
        const std::optional<UserRecord> user = findUserByEmail(context.db, email);
        if (!user && attempt.mode != QStringLiteral("signup"))
            return GoogleOutcome{QStringLiteral("google_no_account")};
        if (!user) {
            // Google vouches for the address; the password is unknown to anyone until the person
            // sets one with "Forgotten your password?".
            const UserRecord created = writeAccount(context, [&] {
                return createCompany(context,
                                     {attempt.companyName,
                                      attempt.fullName,
                                      email,
                                      context.passwords.hash(newToken()),
                                      digestOf(newCode(4)),
                                      true});
            });
            return GoogleOutcome{{}, created.companyId, created.id};
        }
        // An existing account wins over the mode: a signup for an address already in use signs
        // into that account and ignores the names given. Disabled is checked before unconfirmed,
        // so an account that is both reports account_disabled.
        if (!user->active)
            return GoogleOutcome{QStringLiteral("account_disabled")};
        if (!user->emailVerified)
            return GoogleOutcome{QStringLiteral("google_unconfirmed")};
        return GoogleOutcome{{}, user->companyId, user->id};
    });
}

GoogleOutcome outcomeOf(ServerContext &context,
                        GoogleSignIn &google,
                        const GoogleAttempt &attempt,
                        const ApiRequest &request)
{
    const QString providerError = request.query.value(QStringLiteral("error"));
    // A refusal at Google is told apart from other provider errors, which, like a missing code,
    // count as google_failed.
    if (providerError == QStringLiteral("access_denied"))
        return {QStringLiteral("google_cancelled")};
    const QString code = request.query.value(QStringLiteral("code"));
    if (!providerError.isEmpty() || code.isEmpty())
        return {QStringLiteral("google_failed")};
    GoogleIdentity identity;
    try {
        identity = google.identify(code, callbackUri(context));
    } catch (const std::exception &error) {
        // The log sink is optional; without it the failure shows only as google_failed.
        if (context.log)
            context.log(QStringLiteral("warning: Google sign-in failed: %1")
                            .arg(QString::fromUtf8(error.what())));
        return {QStringLiteral("google_failed")};
    }
    // Only an address that Google marks verified and that passes isValidAccountEmail() can reach
    // an account.
    if (!identity.emailVerified || !isValidAccountEmail(identity.email))
        return {QStringLiteral("google_unverified")};
    return personFor(context, attempt, identity.email);
}

ApiResponse callback(ServerContext &context, GoogleSignIn &google, const ApiRequest &request)
{
    bool expired = false;
    const QString state = request.query.value(QStringLiteral("state"));
    const std::optional<GoogleAttempt> attempt
        = state.isEmpty() ? std::nullopt : google.takeState(state, &expired);
    if (!attempt)
        return ApiResponse::page(QStringLiteral("This sign-in has already ended"),
                                 QStringLiteral("Return to TAMRIK and press the Google button "
                                                "again."),
                                 400);
    const GoogleOutcome outcome = expired ? GoogleOutcome{QStringLiteral("google_state")}
                                          : outcomeOf(context, google, *attempt, request);
    // The outcome, success or error alike, goes to finish() before the page is built, so the app's
    // hand-off can pick it up whatever the browser shows.
    google.finish(attempt->fingerprint, outcome);
    if (!outcome.error.isEmpty())
        return ApiResponse::page(QStringLiteral("Google sign-in did not finish"),
                                 reasonFor(outcome.error) + QLatin1Char(' ') + kReturnToApp);
    return ApiResponse::page(QStringLiteral("You are signed in"),
                             QStringLiteral("Return to TAMRIK; it opens by itself. You can close "
                                            "this page."));
}

ApiResponse handoff(ServerContext &context, GoogleSignIn &google, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString secret = body.text(QStringLiteral("secret")).value_or(QString());
    if (secret.isEmpty())
        body.errors().add(QStringLiteral("secret"),
                          QStringLiteral("The hand-off secret is missing."));
    body.errors().throwIfAny();
    const auto answerError = [](const QString &code) {
        return ApiResponse::json(QJsonObject{{QStringLiteral("error"), code}});
    };
    if (!google.configured())
        return answerError(QStringLiteral("google_failed"));
    const std::optional<GoogleOutcome> outcome = google.collect(secret);
    // An empty object with status 202 tells the app that no outcome is there yet.
    if (!outcome)
        return ApiResponse::json(QJsonObject{}, 202);
    if (!outcome->error.isEmpty())
        return answerError(outcome->error);
    // The person is read again, since the account may have been disabled or removed between the
    // callback and this hand-off.
    const std::optional<UserRecord> user
        = findUser(context.db, outcome->companyId, outcome->userId);
    if (!user)
        return answerError(QStringLiteral("google_failed"));
    if (!user->active)
        return answerError(QStringLiteral("account_disabled"));
    // The session is created only here, labelled "with Google"; nothing earlier in this file signs
    // anyone in.
    return ApiResponse::json(
        QJsonObject{{QStringLiteral("session"),
                     context.sessions.signIn(*user, request, QStringLiteral("with Google"))}});
}

} // namespace

void registerGoogleRoutes(Router &router, ServerContext &context, GoogleSignIn &google)
{
    // All three routes are open: the browser reaches start and callback, and handoff is guarded by
    // the secret rather than by a session.
    router.add(
        QStringLiteral("GET"),
        QStringLiteral("/auth/google/start"),
        RouteAccess::open(),
        [&context, &google](ApiRequest &request) { return start(context, google, request); });
    router.add(
        QStringLiteral("GET"),
        QStringLiteral("/auth/google/callback"),
        RouteAccess::open(),
        [&context, &google](ApiRequest &request) { return callback(context, google, request); });
    router.add(
        QStringLiteral("POST"),
        QStringLiteral("/auth/google/handoff"),
        RouteAccess::open(),
        [&context, &google](ApiRequest &request) { return handoff(context, google, request); });
}

} // namespace tamrik::server
