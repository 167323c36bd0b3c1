#pragma once

#include "server/mail/mailformat.h"
#include "server/mail/mailqueue.h"
#include "server/mail/smtpsettings.h"

#include <QByteArray>

#include <atomic>

namespace tamrik::server {

// Hands messages to a mail server through libcurl: STARTTLS or implicit TLS, the server's
// certificate checked against its host name, and AUTH when a user name is set.
class SmtpMailer final
{
public:
    // Throws std::invalid_argument for settings it cannot use.
    SmtpMailer(const SmtpSettings &settings, Mailbox from);

    // Throws MailError, Temporary when another try may go better. Gives up soon after cancelled
    // turns true.
    void deliver(const QueuedMail &mail, const std::atomic<bool> &cancelled) const;

private:
    SmtpEndpoint m_endpoint;
    QByteArray m_url; // with the sender's domain as the EHLO name
    Mailbox m_from;
};

} // namespace tamrik::server
