#pragma once

#include <QString>

#include <stdexcept>

namespace tamrik::server {

// A text message that could not be handed over; its message is shown to the sender.
class TextSendError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where the server's text messages go; implementations must be safe to call from any thread.
class TextSender
{
public:
    virtual ~TextSender() = default;
    // number is in international form without the plus (233…); throws TextSendError.
    virtual void send(const QString &number, const QString &text) = 0;
};

// Writes each message as one .sms file (a "To:" line, a blank line, the text) into a folder,
// for development and tests.
class OutboxTextSender final : public TextSender
{
public:
    explicit OutboxTextSender(QString directory);
    void send(const QString &number, const QString &text) override;

private:
    QString m_directory;
};

// Used when no way of sending text messages is configured: every send fails and says so.
class UnavailableTextSender final : public TextSender
{
public:
    void send(const QString &number, const QString &text) override;
};

} // namespace tamrik::server
