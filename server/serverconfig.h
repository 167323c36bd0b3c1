#pragma once

#include "server/auth/passwordhasher.h"
#include "server/clock.h"
#include "server/mail/smtpsettings.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace tamrik::server {

// An OpenID Connect provider for "Sign in with Google"; sign-in with it is off unless all are set.
struct GoogleSettings
{
    QString authorizationUrl;
    QString tokenUrl;
    QString userinfoUrl;
    QString clientId;
    QString clientSecret;

    bool configured() const
    {
        return !authorizationUrl.isEmpty() && !tokenUrl.isEmpty() && !userinfoUrl.isEmpty()
               && !clientId.isEmpty() && !clientSecret.isEmpty();
    }
};

struct ServerConfig
{
    QString listenHost = QStringLiteral("127.0.0.1");
    int listenPort = 8787; // 0 picks a free port
    QString databaseUrl;
    QString dataDir;
    QString publicUrl; // origin used in mailed links; the listen address when empty
    QString tlsCert;
    QString tlsKey;
    // How long a connection may stay silent, between requests or in the middle of one, before
    // the server closes it.
    std::chrono::seconds idleTimeout{5};
    QString mailOutbox;
    SmtpSettings smtp; // used when its url is set, instead of mailOutbox
    QString mailFrom = QStringLiteral("TAMRIK <no-reply@tamrik.local>");
    QString updatesDir;
    GoogleSettings google;
    PasswordHasher::Cost passwordCost = PasswordHasher::Cost::Interactive;
    std::shared_ptr<Clock> clock;                // the system clock when empty
    std::function<void(const QString &)> logger; // standard error when empty
};

} // namespace tamrik::server
