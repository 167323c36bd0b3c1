#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tamrik::server {

struct MailMessage
{
    QString to;
    QString subject;
    QString body; // plain text
};

// A message that could not be handed over. The text says why and never holds the content, so it
// may go to the log and to the people who asked for the message.
class MailError : public std::runtime_error
{
public:
    enum class Kind {
        Temporary, // worth another try later: no connection, a time-out, a 4xx answer
        Permanent, // another try would end the same: refused sign-in, refused address
    };

    explicit MailError(const std::string &reason, Kind kind = Kind::Permanent)
        : std::runtime_error(reason)
        , m_kind(kind)
    {}

    bool isPermanent() const { return m_kind == Kind::Permanent; }

private:
    Kind m_kind;
};

// Where the server's e-mails go; implementations must be safe to call from any thread, and never
// wait on a mail server. Throws MailError for a message that can never be sent.
class MailSender
{
public:
    virtual ~MailSender() = default;
    // The id of the message's row in the mail queue when it waits there to be sent; nothing when
    // it was handed over at once.
    virtual std::optional<qint64> send(const MailMessage &message) = 0;
};

// Used when no transport is configured: says so in the log, without the message's content,
// which may hold a one-time code.
class UnsentMailSender final : public MailSender
{
public:
    explicit UnsentMailSender(std::function<void(const QString &)> logger);
    std::optional<qint64> send(const MailMessage &message) override;

private:
    std::function<void(const QString &)> m_logger;
};

} // namespace tamrik::server
