#pragma once

#include "server/mail/mailsender.h"

#include <QString>

#include <array>
#include <optional>

namespace tamrik::server {

class Clock;
class Database;

// One message of the mail queue, as an attempt to send it takes it.
struct QueuedMail
{
    qint64 id = 0;
    MailMessage message;
    QString messageId;
    qint64 queuedAtMs = 0;
    int attempt = 0;   // this attempt's number, from 1
    QString lastError; // why the previous attempt failed
};

// The durable mail queue (table mail_queue): a message waits there, across restarts, until it is
// sent or given up. Its content is erased then; its status (queued, sent, failed) and the last
// reason stay for the lists that show sends.
class MailQueue
{
public:
    // After attempt n fails for a reason that may pass, attempt n + 1 comes kRetryDelaysMs[n - 1]
    // later: about 2 h 42 min from the first attempt to the last.
    static constexpr std::array<qint64, 5> kRetryDelaysMs{
        30'000, 2 * 60'000, 10 * 60'000, 30 * 60'000, 2 * 60 * 60'000};
    static constexpr int kMaxAttempts = static_cast<int>(kRetryDelaysMs.size()) + 1;

    static inline const QString kQueued = QStringLiteral("queued");
    static inline const QString kSent = QStringLiteral("sent");
    static inline const QString kFailed = QStringLiteral("failed");

    MailQueue(Database &db, const Clock &clock);

    // Joins the caller's transaction, if any. Due at once.
    qint64 add(const MailMessage &message, const QString &messageId);
    // Takes the oldest message that is due and counts the attempt; until it is recorded, the
    // next attempt's moment stands, so a message cut off by a crash is tried again then. Another
    // server process on the same database never takes the same attempt.
    std::optional<QueuedMail> takeDue();
    void recordSent(qint64 id);
    void recordFailed(qint64 id, const QString &reason);
    void recordRetry(qint64 id, const QString &reason);
    // When the next queued message is due, if any is queued.
    std::optional<qint64> nextDueMs();

private:
    Database &m_db;
    const Clock &m_clock;
};

} // namespace tamrik::server
