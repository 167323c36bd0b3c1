/*
 * Tests the SMTP mailer against a listener in this process that records every command and message
 * it gets. Each test builds its own listener, points a mailer at the listener's URL and calls
 * send. It then reads back what the listener stored and which commands arrived, so the checks
 * cover both the protocol steps and the message text. The failure cases check that each of these
 * ends in an exception: a refused recipient, a closed port, an address or subject carrying line
 * breaks, and an unusable URL. For the input cases they also check that nothing reaches the
 * listener.
 */
#include "server/mail/smtpmailer.h"
#include "tests/server/smtplistener.h"

#include <QTest>

#include <memory>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// The mailer is built with the display form, but the envelope sender the listener sees is only the
// address inside the angle brackets, as deliversMessage checks.
const QString kFrom = QStringLiteral("TAMRIK <no-reply@tamrik.local>");

// Cuts the message at the first blank line, where the headers end, and keeps the body; the +4
// skips the CRLF CRLF pair itself.
QByteArray bodyOf(const QByteArray &data)
{
    return data.mid(data.indexOf("\r\n\r\n") + 4);
}

} // namespace

class TestSmtpMailer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deliversMessage_data();
    void deliversMessage();
    void refusedRecipientFails();
    void unreachableServerFails();
    void unusableRecipientSendsNothing_data();
    void unusableRecipientSendsNothing();
    void refusesUnusableUrls_data();
    void refusesUnusableUrls();
};

void TestSmtpMailer::deliversMessage_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("expectedBody");

    // Bare line feeds in the body are expected on the wire as CRLF pairs.
    QTest::addRow("plain") << QStringLiteral("Confirm your email")
                           << QStringLiteral("Hello Ama,\nopen the link.\n")
                           << QByteArray("Hello Ama,\r\nopen the link.\r\n");
    // In SMTP a line holding only a dot ends the DATA section, so these lines come back unchanged
    // only if the mailer escapes them and the listener restores them. The body has no final line
    // break, and one is expected to be added.
    QTest::addRow("lines starting with a dot")
        << QStringLiteral("Code") << QStringLiteral(".\n..hidden\nend")
        << QByteArray(".\r\n..hidden\r\nend\r\n");
    // Non-ASCII text: the subject must arrive as a UTF-8 encoded word and the body as raw UTF-8
    // bytes.
    QTest::addRow("accented text")
        << QStringLiteral("Mot de passe oublié") << QStringLiteral("Kofi Ɔsei, voici le code.\n")
        << QStringLiteral("Kofi Ɔsei, voici le code.\r\n").toUtf8();
}

void TestSmtpMailer::deliversMessage()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, expectedBody);

    // A fresh listener per test means received() and commands() hold only this mailer's traffic.
    SmtpListener listener;
    SmtpMailer mailer(listener.url(), kFrom);
    mailer.send({QStringLiteral("ama@example.com"), subject, body});

    const QList<ReceivedMail> received = listener.received();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().mailFrom, QStringLiteral("no-reply@tamrik.local"));
    QCOMPARE(received.first().recipients, QStringList{QStringLiteral("ama@example.com")});
    const QByteArray data = received.first().data;
    QVERIFY(data.contains("\r\nTo: ama@example.com\r\n"));
    QVERIFY(data.startsWith("From: " + kFrom.toUtf8() + "\r\n"));
    // Every subject, plain ASCII included, is expected as an encoded word: "=?UTF-8?B?", then the
    // base64 of its UTF-8 bytes, then "?=".
    QVERIFY(data.contains("\r\nSubject: =?UTF-8?B?" + subject.toUtf8().toBase64() + "?=\r\n"));
    QCOMPARE(bodyOf(data), expectedBody);
    // value(0) gives an empty string when no command came at all, so that case fails here too.
    QCOMPARE(listener.commands().value(0), QStringLiteral("EHLO tamrik.local"));
}

// The listener is expected to refuse this recipient at RCPT TO. The error must name that step but
// must not echo the message body, here a one-time code.
void TestSmtpMailer::refusedRecipientFails()
{
    SmtpListener listener;
    SmtpMailer mailer(listener.url(), kFrom);
    const MailMessage message{QStringLiteral("refused@example.com"),
                              QStringLiteral("Your code"),
                              QStringLiteral("The code is 1234-5678.")};
    try {
        mailer.send(message);
        // Reached only if send returns without throwing.
        QFAIL("a refused recipient was reported as sent");
    } catch (const MailError &error) {
        const QString text = QString::fromUtf8(error.what());
        QVERIFY2(text.contains(QStringLiteral("RCPT TO")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("1234-5678")));
    }
    // The mail must stop before DATA: nothing is stored and the DATA command is never sent.
    QVERIFY(listener.received().isEmpty());
    QVERIFY(!listener.commands().contains(QStringLiteral("DATA")));
}

// The listener in the inner scope is destroyed before the mailer is made, so the mailer gets a
// port that nothing listens on any more.
void TestSmtpMailer::unreachableServerFails()
{
    QString url;
    {
        SmtpListener gone;
        url = gone.url();
    }
    SmtpMailer mailer(url, kFrom);
    QVERIFY_THROWS_EXCEPTION(
        MailError,
        mailer.send(
            {QStringLiteral("ama@example.com"), QStringLiteral("Hi"), QStringLiteral("x")}));
}

void TestSmtpMailer::unusableRecipientSendsNothing_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("subject");

    // Each row puts CR or LF into the recipient or the subject, which could add an extra RCPT
    // command or header line; the last row has no recipient at all.
    QTest::addRow("command in the address")
        << QStringLiteral("ama@example.com>\r\nRCPT TO:<eve@example.com") << QStringLiteral("Hi");
    QTest::addRow("header in the address")
        << QStringLiteral("ama@example.com\nBcc: eve@example.com") << QStringLiteral("Hi");
    QTest::addRow("header in the subject")
        << QStringLiteral("ama@example.com") << QStringLiteral("Hi\r\nBcc: eve@example.com");
    QTest::addRow("no address") << QString() << QStringLiteral("Hi");
}

void TestSmtpMailer::unusableRecipientSendsNothing()
{
    QFETCH(QString, to);
    QFETCH(QString, subject);

    SmtpListener listener;
    SmtpMailer mailer(listener.url(), kFrom);
    QVERIFY_THROWS_EXCEPTION(MailError, mailer.send({to, subject, QStringLiteral("Body")}));
    // The input is refused before any connection is made: not even the greeting reaches the
    // listener.
    QVERIFY(listener.commands().isEmpty());
}

void TestSmtpMailer::refusesUnusableUrls_data()
{
    QTest::addColumn<QString>("url");

    // A loopback URL like the listener's is accepted, but a remote name or address over plain smtp
    // is refused.
    QTest::addRow("remote host without TLS") << QStringLiteral("smtp://mail.example.com:25");
    QTest::addRow("remote address without TLS") << QStringLiteral("smtp://192.0.2.10:25");
    QTest::addRow("other scheme") << QStringLiteral("http://127.0.0.1:25");
    QTest::addRow("no host") << QStringLiteral("smtp://:25");
    QTest::addRow("not a URL") << QStringLiteral("127.0.0.1");
}

void TestSmtpMailer::refusesUnusableUrls()
{
    QFETCH(QString, url);
    // The URL is checked in the constructor, before any send is tried.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, SmtpMailer(url, kFrom));
}

QTEST_GUILESS_MAIN(TestSmtpMailer)
#include "tst_smtp_mailer.moc"
