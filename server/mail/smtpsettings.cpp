#include "server/mail/smtpsettings.h"

#include "server/http/httpserver.h"

#include <stdexcept>

namespace tamrik::server {

SmtpEndpoint SmtpEndpoint::from(const SmtpSettings &settings)
{
    // StrictMode makes QUrl refuse malformed input rather than repair it, so isValid below catches
    // it.
    const QUrl url(settings.url, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // Only scheme, optional user, host and port may appear; a path other than "/", a query or a
    // fragment is refused.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QStringLiteral("smtp") && scheme != QStringLiteral("smtps"))
        || (!url.path().isEmpty() && url.path() != QStringLiteral("/")) || url.hasQuery()
        || url.hasFragment())
        throw std::invalid_argument(
            "--smtp must look like smtp://HOST:587 or smtps://HOST:465, with USER@ before the "
            "host if you like");
    if (!url.password().isEmpty())
        throw std::invalid_argument("Put the SMTP password in a file given with "
                                    "--smtp-password-file, never in --smtp");
    // FullyDecoded so a percent-encoded name arrives as the actual sign-in name.
    const QString urlUser = url.userName(QUrl::FullyDecoded);
    if (!urlUser.isEmpty() && !settings.user.isEmpty())
        throw std::invalid_argument(
            "Give the SMTP user name in --smtp or with --smtp-user, not both");
    SmtpEndpoint endpoint;
    endpoint.user = urlUser.isEmpty() ? settings.user : urlUser;
    endpoint.password = settings.password;
    endpoint.caFile = settings.caFile;
    if (!endpoint.password.isEmpty() && endpoint.user.isEmpty())
        throw std::invalid_argument("An SMTP password needs a user name: --smtp-user or USER@ in "
                                    "--smtp");
    endpoint.server.setScheme(scheme);
    endpoint.server.setHost(url.host());
    endpoint.server.setPort(url.port(scheme == QStringLiteral("smtps") ? 465 : 25));
    if (scheme == QStringLiteral("smtps"))
        endpoint.tls = SmtpTls::Implicit;
    else if (HttpServer::isLoopbackHost(url.host()))
        endpoint.tls = SmtpTls::StartTlsIfOffered;
    else
        endpoint.tls = SmtpTls::StartTlsRequired;
    return endpoint;
}

} // namespace tamrik::server
