#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tamrik::test {

struct ReceivedMail
{
    QString mailFrom;
    QStringList recipients;
    bool overTls = false;
    QString login;   // empty when the client did not sign in
    QByteArray data; // the message as sent, dot-stuffing undone

    QByteArray headers() const { return data.left(data.indexOf("\r\n\r\n") + 2); }
    QByteArray body() const { return data.mid(data.indexOf("\r\n\r\n") + 4); }
};

struct SignInAttempt
{
    QString login;
    bool accepted = false;
    bool overTls = false;
};

// A real SMTP server (tests/server/smtpserver.py, on aiosmtpd) on 127.0.0.1, run as a child
// process: STARTTLS or implicit TLS with the given certificate, AUTH when a user is given. A
// recipient whose address starts with "refused" is answered 550.
class MailServerProcess
{
public:
    struct Options
    {
        quint16 port = 0; // 0 picks a free one
        QString certFile;
        QString keyFile;
        bool implicitTls = false;
        QString user;
        QString password;
    };

    explicit MailServerProcess(const Options &options);
    ~MailServerProcess();
    MailServerProcess(const MailServerProcess &) = delete;
    MailServerProcess &operator=(const MailServerProcess &) = delete;

    quint16 port() const { return m_port; }
    // What it has reported so far; call from a QTRY loop, which lets its output arrive.
    QList<ReceivedMail> received();
    QList<SignInAttempt> signIns();

    // A loopback port nothing listens on at the moment, for a server that comes up later.
    static quint16 freePort();

private:
    void readOutput();

    QProcess m_process;
    QByteArray m_pending;
    quint16 m_port = 0;
    QList<ReceivedMail> m_received;
    QList<SignInAttempt> m_signIns;
};

// A self-signed certificate and its key, made by openssl for one subjectAltName
// ("IP:127.0.0.1", "DNS:mail.elsewhere.example").
struct TestCertificate
{
    QString certFile;
    QString keyFile;

    static TestCertificate make(const QString &directory, const QString &subjectAltName);
};

} // namespace tamrik::test
