#pragma once

#include "server/mail/mailsender.h"

#include <QString>

#include <stdexcept>

namespace tamrik {

// A message the mail server did not take; the text names the SMTP step, never the content.
class MailError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Hands each message to an SMTP server (smtp://host:port, no authentication). Without TLS the
// one-time codes in our messages would cross the network readable, so the server must be on a
// loopback address, typically a local relay.
class SmtpMailer final : public MailSender
{
public:
    // Throws std::invalid_argument for a URL it cannot use.
    SmtpMailer(const QString &url, QString fromHeader);
    void send(const MailMessage &message) override;

private:
    QString m_host;
    quint16 m_port = 25;
    QString m_fromHeader;
    QByteArray m_envelopeFrom;
    QByteArray m_heloName;
};

} // namespace tamrik
