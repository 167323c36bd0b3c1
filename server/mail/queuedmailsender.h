#pragma once

#include "server/mail/mailformat.h"
#include "server/mail/mailqueue.h"
#include "server/mail/mailsender.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tamrik::server {

// Puts each message in the mail queue and sends from there on a thread of its own, so no request
// ever waits on a mail server. A temporary failure is tried again on the queue's schedule; a
// message given up is reported in the log with its reason, never its content.
class QueuedMailSender final : public MailSender
{
public:
    // Hands one message to the mail server; throws MailError. Gives up soon after cancelled
    // turns true.
    using Delivery = std::function<void(const QueuedMail &, const std::atomic<bool> &cancelled)>;

    QueuedMailSender(Database &db,
                     const Clock &clock,
                     Mailbox from,
                     Delivery deliver,
                     std::function<void(const QString &)> log);
    ~QueuedMailSender() override;
    QueuedMailSender(const QueuedMailSender &) = delete;
    QueuedMailSender &operator=(const QueuedMailSender &) = delete;

    // Inside a transaction the message is sent only once it commits.
    std::optional<qint64> send(const MailMessage &message) override;
    // Looks for due messages now instead of at the next planned moment (tests move their clock).
    void wake();

private:
    void run();
    void sendDue();
    void attempt(const QueuedMail &mail);
    void giveUp(const QueuedMail &mail, const QString &reason);

    Database &m_db;
    const Clock &m_clock;
    MailQueue m_queue;
    Mailbox m_from;
    Delivery m_deliver;
    std::function<void(const QString &)> m_log;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_woken = false;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace tamrik::server
