#pragma once

#include "core/session/hostcommandrunner.h"
#include "core/session/sessionrecord.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <optional>

namespace tamrik {

class HttpTransport;
struct HttpReply;

// The client's one sign-in session: held in memory, kept in the host's credential store, and
// renewed once when the server refuses an access token. Lives on the user-interface thread.
class Session final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Session)

public:
    Session(HostCommandRunner host, HttpTransport &transport, QObject *parent = nullptr);

    // The start-up load from the credential store; never fails.
    QFuture<void> loadSession();
    // The current session while it is valid; an expired one is dropped here.
    std::optional<SessionRecord> currentSession();
    void saveSession(const SessionRecord &session);
    void clearSession();
    void adoptTokens(const QString &accessToken, const QString &refreshToken);
    // Renews the pair once for all callers holding `refreshToken`; true when a valid session is
    // in place afterwards.
    QFuture<bool> refreshSession(const QString &refreshToken);

Q_SIGNALS:
    // The current session was saved, replaced or cleared.
    void changed();

private:
    struct RunningRefresh;
    bool adoptRefreshAnswer(const HttpReply &reply);

    HostCommandRunner m_host;
    HttpTransport &m_transport;
    std::optional<SessionRecord> m_current;
    // The refresh in flight, with every caller waiting for its answer (a QFuture takes only one
    // continuation, so each caller gets a promise of its own).
    std::shared_ptr<RunningRefresh> m_running;
};

} // namespace tamrik
