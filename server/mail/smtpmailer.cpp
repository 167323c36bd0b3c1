#include "server/mail/smtpmailer.h"

#include "server/http/httpserver.h"
#include "server/mail/mailformat.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QUrl>

namespace tamrik {

namespace {

constexpr int kTimeoutMs = 30'000;

// An address fit for MAIL FROM / RCPT TO: no line breaks or angle brackets that could add
// commands or headers.
QByteArray envelopeAddress(const QString &address)
{
    static const QString kForbidden = QStringLiteral("\r\n<> ");
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || !trimmed.contains(QLatin1Char('@')))
        throw MailError("The e-mail address is not usable.");
    for (const QChar c : trimmed) {
        if (kForbidden.contains(c) || c.unicode() < 0x20)
            throw MailError("The e-mail address is not usable.");
    }
    return trimmed.toUtf8();
}

QByteArray dotStuffed(const QByteArray &content)
{
    QByteArray out;
    out.reserve(content.size() + 16);
    bool lineStart = true;
    for (const char c : content) {
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = c == '\n';
    }
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

class SmtpSession
{
public:
    SmtpSession(const QString &host, quint16 port)
    {
        m_socket.connectToHost(host, port);
        if (!m_socket.waitForConnected(kTimeoutMs))
            throw MailError("The mail server could not be reached: "
                            + m_socket.errorString().toStdString());
    }

    ~SmtpSession() { m_socket.abort(); }

    // The message is already taken at this point, so a missing goodbye is no failure.
    void quit()
    {
        m_socket.write("QUIT\r\n");
        m_socket.waitForBytesWritten(kTimeoutMs);
    }

    // Sends one command (or none, for the greeting) and checks the reply's code.
    void step(const char *name, const QByteArray &command, int expected)
    {
        if (!command.isEmpty()) {
            m_socket.write(command);
            while (m_socket.bytesToWrite() > 0) {
                if (!m_socket.waitForBytesWritten(kTimeoutMs))
                    throw MailError(std::string("The mail server stopped answering at ") + name);
            }
        }
        const QByteArray reply = readReply(name);
        if (reply.left(3).toInt() != expected)
            throw MailError(std::string("The mail server refused ") + name + ": "
                            + reply.trimmed().toStdString());
    }

private:
    QByteArray readLine(const char *name)
    {
        while (!m_socket.canReadLine()) {
            if (!m_socket.waitForReadyRead(kTimeoutMs))
                throw MailError(std::string("The mail server stopped answering at ") + name);
        }
        return m_socket.readLine();
    }

    // A reply may span lines "250-…"; the last one has a space after the code.
    QByteArray readReply(const char *name)
    {
        QByteArray line = readLine(name);
        while (line.size() >= 4 && line.at(3) == '-')
            line = readLine(name);
        return line;
    }

    QTcpSocket m_socket;
};

} // namespace

SmtpMailer::SmtpMailer(const QString &url, QString fromHeader)
    : m_fromHeader(std::move(fromHeader))
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != QStringLiteral("smtp") || parsed.host().isEmpty())
        throw std::invalid_argument("--smtp must look like smtp://host:port");
    if (!HttpServer::isLoopbackHost(parsed.host()))
        throw std::invalid_argument(
            "--smtp without TLS is allowed only to a loopback address, such as a local relay");
    m_host = parsed.host();
    m_port = static_cast<quint16>(parsed.port(25));
    const qsizetype open = m_fromHeader.indexOf(QLatin1Char('<'));
    const qsizetype close = m_fromHeader.indexOf(QLatin1Char('>'), open);
    m_envelopeFrom = envelopeAddress(
        open >= 0 && close > open ? m_fromHeader.mid(open + 1, close - open - 1) : m_fromHeader);
    m_heloName = m_envelopeFrom.mid(m_envelopeFrom.indexOf('@') + 1);
}

void SmtpMailer::send(const MailMessage &message)
{
    const QByteArray recipient = envelopeAddress(message.to);
    if (message.subject.contains(QLatin1Char('\n')) || message.subject.contains(QLatin1Char('\r')))
        throw MailError("The e-mail subject is not usable.");
    const QByteArray content
        = dotStuffed(formatMail(m_fromHeader, message, QDateTime::currentDateTimeUtc()));

    SmtpSession session(m_host, m_port);
    session.step("the connection", {}, 220);
    session.step("EHLO", "EHLO " + m_heloName + "\r\n", 250);
    session.step("MAIL FROM", "MAIL FROM:<" + m_envelopeFrom + ">\r\n", 250);
    session.step("RCPT TO", "RCPT TO:<" + recipient + ">\r\n", 250);
    session.step("DATA", "DATA\r\n", 354);
    session.step("the message", content + ".\r\n", 250);
    session.quit();
}

} // namespace tamrik
