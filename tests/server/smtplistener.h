#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

class QTcpSocket;

namespace tamrik::test {

struct ReceivedMail
{
    QString mailFrom;
    QStringList recipients;
    QByteArray data; // the message as sent, dot-stuffing undone, without the final "."
};

// A tiny SMTP server on 127.0.0.1 that takes every message and keeps it, on its own thread.
// A recipient whose address starts with "refused" is answered 550.
class SmtpListener
{
public:
    SmtpListener();
    ~SmtpListener();
    SmtpListener(const SmtpListener &) = delete;
    SmtpListener &operator=(const SmtpListener &) = delete;

    quint16 port() const { return m_port; }
    QString url() const { return QStringLiteral("smtp://127.0.0.1:%1").arg(m_port); }
    QList<ReceivedMail> received() const;
    QStringList commands() const; // every command line seen, in order

private:
    void handle(QTcpSocket &socket);

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    mutable QMutex m_mutex;
    QList<ReceivedMail> m_received;
    QStringList m_commands;
};

} // namespace tamrik::test
