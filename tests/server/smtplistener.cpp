/*
 * Serves SMTP on a background thread, one connection at a time, answering just enough of the
 * protocol to accept, refuse and record messages. The constructor returns only once the thread has
 * bound its port. Each command line and each completed message is stored under m_mutex, so the
 * test thread can read them at any time. The destructor sets m_stop, which every poll checks, and
 * joins the thread.
 */
#include "tests/server/smtplistener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <future>
#include <memory>

namespace tamrik::test {

namespace {

constexpr int kPollMs = 50;

// Reads one CRLF-terminated line; empty when the peer went away or the listener stops.
QByteArray readLine(QTcpSocket &socket, const std::atomic<bool> &stop)
{
    // Short polls let a stop request end a blocked read within about kPollMs.
    while (!socket.canReadLine()) {
        if (stop || socket.state() != QAbstractSocket::ConnectedState)
            return {};
        socket.waitForReadyRead(kPollMs);
    }
    return socket.readLine();
}

void reply(QTcpSocket &socket, const QByteArray &text)
{
    socket.write(text);
    socket.waitForBytesWritten(5000);
}

QString pathIn(const QByteArray &command)
{
    // Takes the text between the first '<' and the next '>'; for example, "MAIL FROM:<a@b>" gives
    // "a@b".
    const qsizetype open = command.indexOf('<');
    const qsizetype close = command.indexOf('>', open);
    return QString::fromUtf8(command.mid(open + 1, close - open - 1));
}

} // namespace

SmtpListener::SmtpListener()
{
    std::promise<quint16> bound;
    std::future<quint16> port = bound.get_future();
    // The constructor blocks on port.get() until the thread has set the value, so bound is still
    // alive when the thread uses it.
    m_thread = std::thread([this, &bound] {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0))
            qFatal("the test SMTP listener could not listen");
        bound.set_value(server.serverPort());
        while (!m_stop) {
            if (!server.waitForNewConnection(kPollMs))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            handle(*socket);
            socket->close();
        }
    });
    m_port = port.get();
}

void SmtpListener::handle(QTcpSocket &socket)
{
    reply(socket, "220 smtp.test ESMTP\r\n");
    ReceivedMail mail;
    for (;;) {
        const QByteArray line = readLine(socket, m_stop);
        if (line.isEmpty())
            break;
        const QByteArray command = line.trimmed();
        {
            QMutexLocker lock(&m_mutex);
            m_commands << QString::fromUtf8(command);
        }
        // Only the first four letters are compared, upper-cased, so "ehlo", "EHLO x" and "Ehlo"
        // all match.
        const QByteArray verb = command.left(4).toUpper();
        if (verb == "EHLO") {
            reply(socket, "250-smtp.test\r\n250 8BITMIME\r\n");
        } else if (verb == "MAIL") {
            // Each MAIL command starts a fresh message, dropping the recipients of an earlier one.
            mail = ReceivedMail{};
            mail.mailFrom = pathIn(command);
            reply(socket, "250 OK\r\n");
        } else if (verb == "RCPT") {
            const QString to = pathIn(command);
            if (to.startsWith(QStringLiteral("refused"))) {
                reply(socket, "550 No such mailbox\r\n");
            } else {
                mail.recipients << to;
                reply(socket, "250 OK\r\n");
            }
        } else if (verb == "DATA") {
            reply(socket, "354 Go ahead\r\n");
            QByteArray dataLine = readLine(socket, m_stop);
            for (; !dataLine.isEmpty() && dataLine != ".\r\n"; dataLine = readLine(socket, m_stop))
                mail.data += dataLine.startsWith('.') ? dataLine.mid(1) : dataLine;
            if (dataLine.isEmpty())
                break; // cut off before the end: nothing was taken
            {
                QMutexLocker lock(&m_mutex);
                // The message is stored before the 250 reply is sent, so a client that has seen
                // 250 finds the mail in received().
                m_received << mail;
            }
            reply(socket, "250 Queued\r\n");
        } else if (verb == "QUIT") {
            reply(socket, "221 Bye\r\n");
            break;
        } else {
            reply(socket, "502 Not implemented\r\n");
        }
    }
}

SmtpListener::~SmtpListener()
{
    m_stop = true;
    m_thread.join();
}

QList<ReceivedMail> SmtpListener::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

QStringList SmtpListener::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

} // namespace tamrik::test
