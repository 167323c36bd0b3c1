#pragma once

#include "server/serverconfig.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QUrl>

#include <optional>

namespace tamrik::server {

class Clock;

// One "Sign in with Google" attempt, from the start page to the app's hand-off poll.
struct GoogleAttempt
{
    QString fingerprint; // SHA-256 hex of the app's hand-off secret
    QString mode;        // "login" or "signup"
    QString companyName;
    QString fullName;
    qint64 startedAt = 0;
};

// How the browser part ended: an error code for the app, or the person to sign in.
struct GoogleOutcome
{
    QString error;
    qint64 companyId = 0;
    qint64 userId = 0;
};

struct GoogleIdentity
{
    QString email;
    bool emailVerified = false;
};

// The OpenID Connect code flow and the attempts in flight. Attempts live in memory only: they
// last minutes, and the token answer is made when the app collects it, so no token is kept.
class GoogleSignIn
{
public:
    static constexpr qint64 kAttemptLifetimeMs = 10 * 60 * 1000;

    GoogleSignIn(GoogleSettings settings, const Clock &clock);

    bool configured() const { return m_settings.configured(); }

    // Remembers the attempt and gives the provider address the browser goes to.
    QUrl begin(const GoogleAttempt &attempt, const QString &redirectUri);
    // The attempt a callback's state belongs to; each state works once. Expired attempts come
    // back with `expired` set so the app can be told.
    std::optional<GoogleAttempt> takeState(const QString &state, bool *expired);
    void finish(const QString &fingerprint, const GoogleOutcome &outcome);
    // The outcome for a hand-off secret once the browser part has ended, given out only once.
    std::optional<GoogleOutcome> collect(const QString &secret);

    // Exchanges an authorization code for the person's e-mail address; throws on any failure.
    GoogleIdentity identify(const QString &code, const QString &redirectUri) const;

private:
    void forgetExpired(qint64 now);

    GoogleSettings m_settings;
    const Clock &m_clock;
    QMutex m_mutex;
    QMap<QString, GoogleAttempt> m_pending;  // by state
    QMap<QString, GoogleOutcome> m_finished; // by fingerprint
    QMap<QString, qint64> m_finishedAt;      // by fingerprint
};

} // namespace tamrik::server
