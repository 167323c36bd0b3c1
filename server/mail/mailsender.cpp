/*
 * Sender for when no transport exists: it logs a warning naming only the subject, when a logger is
 * given, and returns no queue id.
 */
#include "server/mail/mailsender.h"

namespace tamrik::server {

UnsentMailSender::UnsentMailSender(std::function<void(const QString &)> logger)
    : m_logger(std::move(logger))
{}

std::optional<qint64> UnsentMailSender::send(const MailMessage &message)
{
    if (m_logger)
        m_logger(QStringLiteral("warning: no mail transport configured; \"%1\" was not sent")
                     .arg(message.subject));
    return std::nullopt;
}

} // namespace tamrik::server
