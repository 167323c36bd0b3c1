/*
 * Runs one Google hand-off as a loop of timer and poll. start makes the secret and opens the
 * browser, wait schedules a poll, and each pending answer schedules the next wait, so at most one
 * poll is out. m_running is the shared stop flag: every outcome clears it before emitting, and
 * every deferred callback checks it first. As a result, nothing is reported after cancel or after
 * the first outcome.
 */
#include "signin/googlehandoff.h"

#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/api/continueon.h"
#include "core/session/session.h"
#include "host/browser.h"
#include "host/clock.h"
#include "signin/handoffsecret.h"

namespace tamrik {

namespace {

// The host's own description of the failure is for the logs, not for the person signing in.
const QString kBrowserNotOpened = QStringLiteral(
    "Your browser could not be opened for Google sign-in. Sign in with your email and password "
    "instead.");

} // namespace

HandoffHost HandoffHost::system()
{
    return {openInBrowser, std::make_shared<SystemClock>()};
}

GoogleHandoff::GoogleHandoff(ApiClient &api, Session &session, HandoffHost host, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_session(session)
    , m_host(std::move(host))
{}

void GoogleHandoff::start(const QString &startAddress)
{
    // A fresh secret for each start; the browser gets only its fingerprint, while the polls send
    // the secret itself.
    m_secret = newHandoffSecret();
    m_startedAt = m_host.clock->elapsedMs();
    m_running = true;
    const QString address
        = startAddress + QStringLiteral("&handoff=") + handoffFingerprint(m_secret);
    // A browser that cannot open leaves nothing to wait for.
    continueOn(this, m_host.openBrowser(address), [this](QFuture<void> opened) {
        try {
            opened.waitForFinished();
        } catch (...) {
            // A cancel or a poll outcome may already have ended the attempt; then the browser
            // failure is dropped.
            if (m_running)
                fail(kBrowserNotOpened);
        }
    });
    // Polling starts at once, without waiting for the browser to open.
    wait();
}

void GoogleHandoff::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    emit cancelled();
}

void GoogleHandoff::wait()
{
    m_host.clock->callAfter(kPollEveryMs, this, [this] {
        if (m_running)
            poll();
    });
}

void GoogleHandoff::poll()
{
    continueOn(this, m_api.pollGoogleHandoff(m_secret), [this](QFuture<GoogleHandoffPoll> done) {
        // An answer that arrives after a cancel or a failure is ignored.
        if (!m_running)
            return;
        GoogleHandoffPoll answer;
        try {
            answer = done.result();
        } catch (...) {
            fail(messageOf(std::current_exception()));
            return;
        }
        switch (answer.state) {
        case GoogleHandoffPoll::State::Refused:
            m_running = false;
            emit refused(answer.error);
            return;
        case GoogleHandoffPoll::State::SignedIn:
            m_running = false;
            m_session.saveSession(answer.session);
            emit signedIn();
            return;
        case GoogleHandoffPoll::State::Pending:
            break;
        }
        // The time is measured from start on the host clock. If the attempt started at 1 000 ms, a
        // pending answer at 601 000 ms gives 600 000, and the attempt fails.
        if (m_host.clock->elapsedMs() - m_startedAt >= kGiveUpAfterMs)
            fail(QStringLiteral("Google sign-in took too long. Try again."));
        else
            wait();
    });
}

void GoogleHandoff::fail(const QString &message)
{
    m_running = false;
    emit failed(message);
}

} // namespace tamrik

#include "moc_googlehandoff.cpp"
