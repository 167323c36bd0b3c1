#pragma once

#include "server/mail/mailformat.h"
#include "server/mail/mailsender.h"

#include <QString>

namespace tamrik::server {

// Writes each message as one RFC 5322 .eml file into a folder at once, for development and tests.
class OutboxMailer final : public MailSender
{
public:
    OutboxMailer(QString directory, Mailbox from);
    std::optional<qint64> send(const MailMessage &message) override;

private:
    QString m_directory;
    Mailbox m_from;
};

} // namespace tamrik::server
