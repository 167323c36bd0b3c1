#pragma once

#include "server/mail/mailsender.h"

#include <QString>

namespace tamrik {

// Writes each message as one RFC 5322 .eml file into a folder, for development and tests.
class OutboxMailer final : public MailSender
{
public:
    OutboxMailer(QString directory, QString fromAddress);
    void send(const MailMessage &message) override;

private:
    QString m_directory;
    QString m_from;
};

} // namespace tamrik
