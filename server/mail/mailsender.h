#pragma once

#include <QString>

#include <functional>

namespace tamrik {

struct MailMessage
{
    QString to;
    QString subject;
    QString body; // plain text
};

// Where the server's e-mails go; implementations must be safe to call from any thread.
class MailSender
{
public:
    virtual ~MailSender() = default;
    virtual void send(const MailMessage &message) = 0;
};

// Used when no transport is configured: says so in the log, without the message's content,
// which may hold a one-time code.
class UnsentMailSender final : public MailSender
{
public:
    explicit UnsentMailSender(std::function<void(const QString &)> logger);
    void send(const MailMessage &message) override;

private:
    std::function<void(const QString &)> m_logger;
};

} // namespace tamrik
