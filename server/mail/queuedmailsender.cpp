/*
 * Queues mail in the database and delivers it from one worker thread. send() checks the recipient,
 * adds a row and wakes the worker after commit. run() repeatedly drains due messages through
 * sendDue(), then sleeps until the next due moment, at most 60 s, or until woken. The destructor
 * sets m_stopping, wakes the worker and joins it; the same flag lets a delivery in progress cancel
 * itself.
 */
#include "server/mail/queuedmailsender.h"

#include "server/clock.h"
#include "server/store/database.h"

#include <algorithm>
#include <chrono>

namespace tamrik::server {

namespace {

// Also catches what another server process on the same database queued.
constexpr qint64 kLongestWaitMs = 60'000;

} // namespace

QueuedMailSender::QueuedMailSender(Database &db,
                                   const Clock &clock,
                                   Mailbox from,
                                   Delivery deliver,
                                   std::function<void(const QString &)> log)
    : m_db(db)
    , m_clock(clock)
    , m_queue(db, clock)
    , m_from(std::move(from))
    , m_deliver(std::move(deliver))
    , m_log(std::move(log))
    , m_thread([this] { run(); })
{}

QueuedMailSender::~QueuedMailSender()
{
    {
        // Set under the mutex so the worker cannot check its wait predicate, miss the change, and
        // then sleep through the notify.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

std::optional<qint64> QueuedMailSender::send(const MailMessage &message)
{
    MailMessage checked = message;
    // An unusable recipient throws MailError here, before any row is written.
    checked.to = usableAddress(message.to);
    const qint64 id = m_queue.add(checked, newMessageId(m_from));
    // The wake is deferred until commit so that the worker does not look for the row before it can
    // see it.
    m_db.afterCommit([this] { wake(); });
    return id;
}

void QueuedMailSender::wake()
{
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_changed.notify_all();
}

void QueuedMailSender::run()
{
    while (!m_stopping) {
        qint64 waitMs = kLongestWaitMs;
        try {
            sendDue();
            if (const std::optional<qint64> next = m_queue.nextDueMs())
                waitMs = std::clamp<qint64>(*next - m_clock.nowMs(), 0, kLongestWaitMs);
        } catch (const std::exception &error) {
            m_log(QStringLiteral("warning: the mail queue could not be read: %1")
                      .arg(QString::fromUtf8(error.what())));
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(
            lock, std::chrono::milliseconds(waitMs), [this] { return m_woken || m_stopping; });
        // Reset so that one wake() shortens only one wait.
        m_woken = false;
    }
}

void QueuedMailSender::sendDue()
{
    // Stops between messages once stopping is set, leaving the rest queued.
    while (!m_stopping) {
        const std::optional<QueuedMail> mail = m_queue.takeDue();
        if (!mail)
            return;
        // Attempt 6 is given up when it fails, so attempt 7 arises only when attempt 6 was taken
        // but no outcome was recorded. An empty lastError means no reason was ever stored.
        if (mail->attempt > MailQueue::kMaxAttempts)
            giveUp(*mail,
                   mail->lastError.isEmpty()
                       ? QStringLiteral("The last attempt was cut off when the server stopped.")
                       : mail->lastError);
        else
            attempt(*mail);
    }
}

void QueuedMailSender::attempt(const QueuedMail &mail)
{
    try {
        // Exceptions other than MailError, from delivery or from recordSent, leave this function.
        // The row stays queued and becomes due again at the moment takeDue() set.
        m_deliver(mail, m_stopping);
        m_queue.recordSent(mail.id);
    } catch (const MailError &error) {
        const QString reason = QString::fromUtf8(error.what());
        // A permanent error, or a failure of the sixth attempt, ends the message.
        if (error.isPermanent() || mail.attempt >= MailQueue::kMaxAttempts) {
            giveUp(mail, reason);
            return;
        }
        m_queue.recordRetry(mail.id, reason);
        m_log(QStringLiteral("warning: e-mail #%1, attempt %2 of %3: %4 It will be tried again.")
                  .arg(mail.id)
                  .arg(mail.attempt)
                  .arg(MailQueue::kMaxAttempts)
                  .arg(reason));
    }
}

void QueuedMailSender::giveUp(const QueuedMail &mail, const QString &reason)
{
    m_queue.recordFailed(mail.id, reason);
    m_log(QStringLiteral("error: e-mail #%1 to %2 was not sent (%3 attempt(s)): %4")
              .arg(mail.id)
              .arg(mail.message.to)
              .arg(std::min(mail.attempt, MailQueue::kMaxAttempts))
              .arg(reason));
}

} // namespace tamrik::server
