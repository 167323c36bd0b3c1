/*
 * Runs the OpenID Connect code flow and keeps its sign-in attempts in memory. begin files an
 * attempt under a fresh state token and builds the provider address. On the callback, takeState
 * removes that attempt, identify trades the code for an access token and then for the person's
 * e-mail address through blocking fetchJson calls, and finish files the outcome under the app's
 * secret fingerprint. collect then hands that outcome out once. One mutex guards the three maps,
 * and begin and collect prune old entries before they read or write.
 */
#include "server/auth/googlesignin.h"

#include "server/auth/secrets.h"
#include "server/clock.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>
#include <stdexcept>

namespace tamrik::server {

namespace {

// Applies to each provider request: if no data moves for 15 seconds the transfer is aborted, which
// surfaces as a reply error and so as an exception below.
constexpr int kProviderTimeoutMs = 15'000;

// One call to the provider, waited for on the calling thread.
QJsonObject fetchJson(const QNetworkRequest &request, const QByteArray *form)
{
    // The loop comes first: it gives a server worker thread the event dispatcher the network
    // code needs.
    QEventLoop loop;
    // Declared before the reply so that the unique_ptr deletes the reply before the manager that
    // made it is destroyed.
    QNetworkAccessManager network;
    QNetworkRequest sent(request);
    sent.setTransferTimeout(kProviderTimeoutMs);
    // Follows redirects but refuses one that drops from HTTPS to HTTP.
    sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::NoLessSafeRedirectPolicy);
    // A non-null form makes this a POST with that body; a null form makes it a GET.
    std::unique_ptr<QNetworkReply> reply(form ? network.post(sent, *form) : network.get(sent));
    // finished is not emitted again for a reply that has already ended, so waiting in that case
    // would never return.
    if (!reply->isFinished()) {
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Covers transport failures, timeouts and HTTP error statuses alike.
    if (reply->error() != QNetworkReply::NoError)
        throw std::runtime_error("the sign-in provider answered "
                                 + reply->errorString().toStdString());
    // An empty or malformed body gives a null document, which the object check rejects.
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (!document.isObject())
        throw std::runtime_error("the sign-in provider's answer is not a JSON object");
    return document.object();
}

} // namespace

// The clock is held by reference and must outlive this object.
GoogleSignIn::GoogleSignIn(GoogleSettings settings, const Clock &clock)
    : m_settings(std::move(settings))
    , m_clock(clock)
{}

QUrl GoogleSignIn::begin(const GoogleAttempt &attempt, const QString &redirectUri)
{
    // The state is the key of m_pending and the value the provider echoes back to the callback.
    const QString state = newToken();
    {
        QMutexLocker lock(&m_mutex);
        // Pruning on each begin stops abandoned attempts from piling up.
        forgetExpired(m_clock.nowMs());
        m_pending.insert(state, attempt);
    }
    // QUrlQuery starts from any query already in authorizationUrl, so those items are kept and
    // these are added after them.
    QUrl url(m_settings.authorizationUrl);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), m_settings.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
    query.addQueryItem(QStringLiteral("state"), state);
    // Asks the provider to show its account chooser even when one account is already signed in.
    query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
    url.setQuery(query);
    return url;
}

// The entry is removed whether or not it has expired, so a replayed state finds nothing. expired
// is written only when the state is found.
std::optional<GoogleAttempt> GoogleSignIn::takeState(const QString &state, bool *expired)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_pending.find(state);
    if (found == m_pending.end())
        return std::nullopt;
    const GoogleAttempt attempt = found.value();
    m_pending.erase(found);
    *expired = m_clock.nowMs() - attempt.startedAt > kAttemptLifetimeMs;
    return attempt;
}

// A second finish for the same fingerprint replaces both the outcome and its time.
void GoogleSignIn::finish(const QString &fingerprint, const GoogleOutcome &outcome)
{
    QMutexLocker lock(&m_mutex);
    m_finished.insert(fingerprint, outcome);
    m_finishedAt.insert(fingerprint, m_clock.nowMs());
}

std::optional<GoogleOutcome> GoogleSignIn::collect(const QString &secret)
{
    // Only digests are stored, so the secret is hashed before lookup. This must give the same
    // fingerprint the attempt was filed under.
    const QString fingerprint = digestOf(secret);
    QMutexLocker lock(&m_mutex);
    forgetExpired(m_clock.nowMs());
    const auto found = m_finished.find(fingerprint);
    if (found == m_finished.end())
        return std::nullopt;
    const GoogleOutcome outcome = found.value();
    m_finished.erase(found);
    m_finishedAt.remove(fingerprint);
    return outcome;
}

// Pending attempts stay for twice the lifetime (20 minutes), so a callback between 10 and 20
// minutes is still found and reported as expired by takeState. After that the callback finds
// nothing. Finished outcomes go after 10 minutes, from both maps together.
void GoogleSignIn::forgetExpired(qint64 now)
{
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = now - it->startedAt > 2 * kAttemptLifetimeMs ? m_pending.erase(it) : std::next(it);
    for (auto it = m_finishedAt.begin(); it != m_finishedAt.end();) {
        if (now - it.value() > kAttemptLifetimeMs) {
            m_finished.remove(it.key());
            it = m_finishedAt.erase(it);
        } else {
            ++it;
        }
    }
}

// Makes two blocking provider calls on the calling thread, one to the token URL and then one to
// the userinfo URL.
GoogleIdentity GoogleSignIn::identify(const QString &code, const QString &redirectUri) const
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("code"), code);
    form.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
    form.addQueryItem(QStringLiteral("client_id"), m_settings.clientId);
    form.addQueryItem(QStringLiteral("client_secret"), m_settings.clientSecret);
    QNetworkRequest tokenRequest{QUrl(m_settings.tokenUrl)};
    tokenRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                           QStringLiteral("application/x-www-form-urlencoded"));
    // QUrlQuery leaves '+' alone, which a form decoder reads as a space.
    const QByteArray body = form.toString(QUrl::FullyEncoded).toUtf8().replace("+", "%2B");
    // A missing or non-string access_token reads as an empty string.
    const QString accessToken
        = fetchJson(tokenRequest, &body).value(QStringLiteral("access_token")).toString();
    if (accessToken.isEmpty())
        throw std::runtime_error("the sign-in provider gave no access token");

    QNetworkRequest userRequest{QUrl(m_settings.userinfoUrl)};
    // The token is sent only in this header.
    userRequest.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
    const QJsonObject info = fetchJson(userRequest, nullptr);
    GoogleIdentity identity;
    // The address is trimmed before the empty check, so an all-blank address also throws.
    identity.email = info.value(QStringLiteral("email")).toString().trimmed();
    const QJsonValue verified = info.value(QStringLiteral("email_verified"));
    // Some providers send the flag as the text "true".
    identity.emailVerified
        = verified.isBool() ? verified.toBool() : verified.toString() == QStringLiteral("true");
    // An unverified but present address is returned, with emailVerified left false.
    if (identity.email.isEmpty())
        throw std::runtime_error("the sign-in provider gave no e-mail address");
    return identity;
}

} // namespace tamrik::server
