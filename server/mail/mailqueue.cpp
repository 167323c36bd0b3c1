/*
 * Keeps outgoing mail as rows of mail_queue. add() inserts a queued row that is due at once.
 * takeDue() picks the earliest due row and claims that attempt with a conditional UPDATE that also
 * pushes its next moment forward. The sender then settles the attempt with recordSent,
 * recordFailed or recordRetry. Sent and failed rows lose their body but keep status and reason,
 * and nextDueMs() tells the sender how long it may sleep.
 */
#include "server/mail/mailqueue.h"

#include "server/clock.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

namespace tamrik::server {

namespace {

qint64 delayAfterAttempt(int attempt)
{
    // Attempt 1 maps to index 0 (30 s) and attempt 5 to 2 h. Attempt 6 or later runs past the
    // table and takes the last delay, as does attempt 0 or less, whose index wraps to a huge
    // value.
    const auto index = static_cast<size_t>(attempt - 1);
    return index < MailQueue::kRetryDelaysMs.size() ? MailQueue::kRetryDelaysMs.at(index)
                                                    : MailQueue::kRetryDelaysMs.back();
}

} // namespace

MailQueue::MailQueue(Database &db, const Clock &clock)
    : m_db(db)
    , m_clock(clock)
{}

qint64 MailQueue::add(const MailMessage &message, const QString &messageId)
{
    const qint64 now = m_clock.nowMs();
    return m_db
        .scalar(QStringLiteral("INSERT INTO mail_queue (recipient, subject, body, message_id, "
                               "status, attempts, next_attempt_at, last_error, queued_at) VALUES "
                               "(?, ?, ?, ?, ?, 0, ?, '', ?) RETURNING id"),
                {message.to, message.subject, message.body, messageId, kQueued, now, now})
        .toLongLong();
}

std::optional<QueuedMail> MailQueue::takeDue()
{
    const qint64 now = m_clock.nowMs();
    for (;;) {
        QSqlQuery row = m_db.exec(
            QStringLiteral("SELECT id, recipient, subject, body, message_id, queued_at, attempts, "
                           "last_error FROM mail_queue WHERE status = ? AND next_attempt_at <= ? "
                           "ORDER BY next_attempt_at, id LIMIT 1"),
            {kQueued, now});
        if (!row.next())
            return std::nullopt;
        const SqlRow queued(row);
        QueuedMail mail{queued.value("id").toLongLong(),
                        {queued.value("recipient").toString(),
                         queued.value("subject").toString(),
                         queued.value("body").toString()},
                        queued.value("message_id").toString(),
                        queued.value("queued_at").toLongLong(),
                        queued.value("attempts").toInt() + 1,
                        queued.value("last_error").toString()};
        // Ends the SELECT before the UPDATE runs on the same connection.
        row.finish();
        // Matches only while attempts still holds the count just read, so if another process
        // claimed the row first, no row changes and the loop selects again. For example, a row at
        // attempts 2 becomes attempts 3, due 10 min later; if the send is cut off, that moment
        // makes it due again.
        QSqlQuery claim = m_db.exec(
            QStringLiteral("UPDATE mail_queue SET attempts = ?, next_attempt_at = ? WHERE id = ? "
                           "AND status = ? AND attempts = ?"),
            {mail.attempt,
             now + delayAfterAttempt(mail.attempt),
             mail.id,
             kQueued,
             mail.attempt - 1});
        if (claim.numRowsAffected() == 1)
            return mail;
    }
}

void MailQueue::recordSent(qint64 id)
{
    // Clearing the body erases the content once the mail is done.
    m_db.exec(QStringLiteral("UPDATE mail_queue SET status = ?, body = '', last_error = '', "
                             "finished_at = ? WHERE id = ?"),
              {kSent, m_clock.nowMs(), id});
}

void MailQueue::recordFailed(qint64 id, const QString &reason)
{
    m_db.exec(QStringLiteral("UPDATE mail_queue SET status = ?, body = '', last_error = ?, "
                             "finished_at = ? WHERE id = ?"),
              {kFailed, reason, m_clock.nowMs(), id});
}

void MailQueue::recordRetry(qint64 id, const QString &reason)
{
    // Status and next_attempt_at stay as takeDue() set them, so the retry waits for the delay
    // already scheduled.
    m_db.exec(QStringLiteral("UPDATE mail_queue SET last_error = ? WHERE id = ?"), {reason, id});
}

std::optional<qint64> MailQueue::nextDueMs()
{
    const QVariant next = m_db.scalar(
        QStringLiteral("SELECT MIN(next_attempt_at) FROM mail_queue WHERE status = ?"), {kQueued});
    // MIN over no queued rows gives NULL, hence nullopt.
    if (next.isNull() || !next.isValid())
        return std::nullopt;
    return next.toLongLong();
}

} // namespace tamrik::server
