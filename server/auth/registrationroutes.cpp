/*
 * Serves company registration, the e-mail confirmation link and its resend. Registration validates
 * every field, hashes the password and makes a recovery code before the write. Inside the write it
 * refuses a taken address, creates the company and sends a confirmation link whose token is
 * consumed by verifyEmail. Resend answers the same whether or not the address has an account.
 */
#include "server/auth/authroutes.h"

#include "server/auth/accountmail.h"
#include "server/auth/companycreation.h"
#include "server/auth/emailcodes.h"
#include "server/auth/passwordhasher.h"
#include "server/auth/secrets.h"
#include "server/auth/userrecord.h"
#include "server/clock.h"
#include "server/http/accountwrite.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/store/database.h"
#include "server/validation/fieldrules.h"

#include <QUrlQuery>

namespace tamrik::server {

namespace {

// Ten minutes, matching the text of the expired-link page.
constexpr qint64 kConfirmationLifetimeMs = 10 * 60 * 1000;

// newToken's Base64url output needs no escaping in a query string.
QString confirmationLink(const ServerContext &context, const QString &token)
{
    return context.publicUrl + QStringLiteral("/auth/verify-email?token=") + token;
}

// Files the token under the user with a 10-minute lifetime, then mails a link that carries it.
void sendConfirmation(ServerContext &context, const UserRecord &user)
{
    const QString token = newToken();
    EmailCodes::issue(
        context.db, context.clock, user, EmailCodes::kVerify, token, kConfirmationLifetimeMs);
    const QString companyName = companyNameOf(context.db, user.companyId);
    context.mail.send(
        confirmationMail(user.email, user.fullName, companyName, confirmationLink(context, token)));
}

// Every field is checked and all errors are reported together before anything is hashed or
// written.
ApiResponse registerCompany(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString companyName
        = body.text(QStringLiteral("companyName")).value_or(QString()).trimmed();
    const QString fullName = body.text(QStringLiteral("fullName")).value_or(QString()).trimmed();
    const QString email = body.text(QStringLiteral("email")).value_or(QString()).trimmed();
    const QString password = body.text(QStringLiteral("password")).value_or(QString());
    FieldErrors &errors = body.errors();
    if (const auto message = checkCompanyName(companyName))
        errors.add(QStringLiteral("companyName"), *message);
    if (const auto message = checkPersonName(fullName))
        errors.add(QStringLiteral("fullName"), *message);
    if (const auto message = checkEmail(email))
        errors.add(QStringLiteral("email"), *message);
    if (const auto message
        = checkNewPassword(password, QStringLiteral("Use at least 10 characters")))
        errors.add(QStringLiteral("password"), *message);
    errors.throwIfAny();

    // The slow Argon2id hash and the recovery code are made before writeAccount, outside the write
    // itself.
    const QString passwordHash = context.passwords.hash(password);
    const QString recoveryCode = newCode(4);
    writeAccount(context, [&] {
        // The duplicate check runs inside the write, just before the company is created. A taken
        // address is a 409 with a field message.
        if (findUserByEmail(context.db, email))
            throw HttpError::conflict(
                QStringLiteral("An account already uses this email address."),
                {{QStringLiteral("email"),
                  QStringLiteral("An account already uses this email address. Sign in instead.")}});
        // Only the recovery code's digest is stored; the plain code goes back in the response.
        const AccountWritten created = createCompany(
            context, {companyName, fullName, email, passwordHash, digestOf(recoveryCode), false});
        // Last, so a message that cannot be handed over leaves no half-made company behind.
        sendConfirmation(context, created.account);
        return created;
    });
    // 201 with the recovery code, which is shown only in this response.
    return ApiResponse::json(QJsonObject{{QStringLiteral("recoveryCode"), recoveryCode},
                                         {QStringLiteral("email"), email}},
                             201);
}

// Opened from the mailed link, so it answers with an HTML page rather than JSON. An empty token
// skips the lookup and gets the expired page.
ApiResponse verifyEmail(ServerContext &context, ApiRequest &request)
{
    const QString token = request.query.value(QStringLiteral("token"));
    const std::optional<qint64> userId
        = token.isEmpty()
              ? std::nullopt
              : EmailCodes::consume(context.db, context.clock, EmailCodes::kVerify, token);
    if (!userId)
        return ApiResponse::page(QStringLiteral("This link has expired"),
                                 QStringLiteral("The link is older than 10 minutes or was "
                                                "already used. Sign in to TAMRIK and send the "
                                                "confirmation email again."),
                                 400);
    writeAccount(context, [&] {
        // The user is looked up by the id the consumed token returned.
        const UserRecord user = *findUserById(context.db, *userId);
        markEmailVerified(context.db, user);
        return AccountWritten{user,
                              {{QStringLiteral("email_confirmed"),
                                QStringLiteral("user"),
                                QString::number(user.id),
                                QStringLiteral("Confirmed %1").arg(user.email)}}};
    });
    return ApiResponse::page(QStringLiteral("Your email address is confirmed"),
                             QStringLiteral("You can close this page and sign in to TAMRIK."));
}

// Sends a new confirmation only to an active, unverified account. A malformed or unknown address
// still returns 204, with nothing sent.
ApiResponse resendVerification(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString email = body.text(QStringLiteral("email")).value_or(QString()).trimmed();
    body.errors().throwIfAny();
    // The same answer whether or not the address has an account.
    if (isValidAccountEmail(email)) {
        context.db.transaction([&] {
            const std::optional<UserRecord> user = findUserByEmail(context.db, email);
            if (user && !user->emailVerified && user->active)
                sendConfirmation(context, *user);
        });
    }
    return ApiResponse::noContent();
}

} // namespace

// All three routes are open: they are used before the person can sign in.
void registerRegistrationRoutes(Router &router, ServerContext &context)
{
    router.add("POST", "/auth/register", RouteAccess::open(), context, registerCompany);
    router.add("GET", "/auth/verify-email", RouteAccess::open(), context, verifyEmail);
    router.add(
        "POST", "/auth/resend-verification", RouteAccess::open(), context, resendVerification);
}

} // namespace tamrik::server
