#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tamrik {

class ApiClient;
class Clock;
class Session;

// What a Google hand-off needs from outside the client: the host's browser opener and the time.
// Tests substitute both.
struct HandoffHost
{
    std::function<QFuture<void>(const QString &address)> openBrowser;
    std::shared_ptr<Clock> clock;

    // The user's default browser and wall time.
    static HandoffHost system();
};

// One Google sign-in attempt: a new secret, its fingerprint in the address the browser opens,
// then one poll of the server every 2 s, one request at a time, until the server hands over a
// session or an error code, a poll fails, 10 minutes pass, or the user cancels.
class GoogleHandoff final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoogleHandoff)

public:
    static constexpr qint64 kPollEveryMs = 2'000;
    static constexpr qint64 kGiveUpAfterMs = 600'000;

    GoogleHandoff(ApiClient &api, Session &session, HandoffHost host, QObject *parent = nullptr);

    // startAddress is the server's Google start address with its query; "&handoff=" and the
    // fingerprint are added here.
    void start(const QString &startAddress);
    // Ends the attempt at once, the wait included; nothing is reported but cancelled().
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // The handed-over session has been saved.
    void signedIn();
    // The server ended the attempt with a sign-in error code.
    void refused(const QString &code);
    void failed(const QString &message);
    void cancelled();

private:
    void wait();
    void poll();
    void fail(const QString &message);

    ApiClient &m_api;
    Session &m_session;
    HandoffHost m_host;
    QString m_secret;
    qint64 m_startedAt = 0;
    bool m_running = false;
};

} // namespace tamrik
