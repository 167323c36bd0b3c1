#include "server/mail/smtpmailer.h"
#include "tests/server/mailserverprocess.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

const QString kUser = QStringLiteral("mailer@goldco.example");
const QString kPassword = QStringLiteral("right horse battery");
const Mailbox kFrom{QStringLiteral("TAMRIK"), QStringLiteral("no-reply@tamrik.local")};

QueuedMail mailTo(const QString &to, const QString &body = QStringLiteral("Hello"))
{
    return QueuedMail{7,
                      {to, QStringLiteral("Your code"), body},
                      QStringLiteral("<test-7@tamrik.local>"),
                      QDateTime::currentMSecsSinceEpoch(),
                      1,
                      {}};
}

} // namespace

// The SMTP transport against a real mail server on 127.0.0.1: what arrives, and how each kind of
// failure is told apart (worth another try or not).
class TestSmtpMailer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void endpointRules_data();
    void endpointRules();
    void refusedSettings_data();
    void refusedSettings();
    void deliversMessage_data();
    void deliversMessage();
    void failures_data();
    void failures();
    void cancelledSendStops();

private:
    QTemporaryDir m_dir;
    TestCertificate m_loopback;
    TestCertificate m_elsewhere;
};

void TestSmtpMailer::initTestCase()
{
    m_loopback = TestCertificate::make(m_dir.path(), QStringLiteral("IP:127.0.0.1"));
    m_elsewhere = TestCertificate::make(m_dir.path(), QStringLiteral("DNS:mail.elsewhere.example"));
}

void TestSmtpMailer::endpointRules_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expectedUser");
    QTest::addColumn<SmtpTls>("tls");

    QTest::addRow("provider with STARTTLS") << "smtp://smtp.example.com:587"
                                            << "me@example.com"
                                            << "smtp://smtp.example.com:587"
                                            << "me@example.com" << SmtpTls::StartTlsRequired;
    QTest::addRow("implicit TLS, user in the URL")
        << "smtps://me%40example.com@smtp.example.com:465"
        << ""
        << "smtps://smtp.example.com:465"
        << "me@example.com" << SmtpTls::Implicit;
    QTest::addRow("implicit TLS on its usual port") << "smtps://smtp.example.com"
                                                    << ""
                                                    << "smtps://smtp.example.com:465"
                                                    << "" << SmtpTls::Implicit;
    QTest::addRow("local relay") << "smtp://127.0.0.1:25"
                                 << ""
                                 << "smtp://127.0.0.1:25"
                                 << "" << SmtpTls::StartTlsIfOffered;
    QTest::addRow("local relay by name") << "smtp://localhost:2525"
                                         << ""
                                         << "smtp://localhost:2525"
                                         << "" << SmtpTls::StartTlsIfOffered;
    QTest::addRow("remote address") << "smtp://192.0.2.10:587"
                                    << ""
                                    << "smtp://192.0.2.10:587"
                                    << "" << SmtpTls::StartTlsRequired;
}

void TestSmtpMailer::endpointRules()
{
    QFETCH(QString, url);
    QFETCH(QString, user);
    const SmtpEndpoint endpoint = SmtpEndpoint::from({url, user, {}, {}});
    QTEST(endpoint.server.toString(), "server");
    QTEST(endpoint.user, "expectedUser");
    QTEST(endpoint.tls, "tls");
}

void TestSmtpMailer::refusedSettings_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    QTest::addRow("password in the URL") << "smtp://me:secret@smtp.example.com:587"
                                         << ""
                                         << "";
    QTest::addRow("user twice") << "smtp://me@smtp.example.com:587"
                                << "me"
                                << "secret";
    QTest::addRow("password without a user") << "smtp://smtp.example.com:587"
                                             << ""
                                             << "secret";
    QTest::addRow("other scheme") << "http://127.0.0.1:25"
                                  << ""
                                  << "";
    QTest::addRow("no host") << "smtp://:25"
                             << ""
                             << "";
    QTest::addRow("a path") << "smtp://smtp.example.com:587/relay"
                            << ""
                            << "";
    QTest::addRow("not a URL") << "127.0.0.1"
                               << ""
                               << "";
}

void TestSmtpMailer::refusedSettings()
{
    QFETCH(QString, url);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, SmtpMailer({url, user, password, {}}, kFrom));
}

void TestSmtpMailer::deliversMessage_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("implicitTls");
    QTest::addColumn<bool>("signIn");

    QTest::addRow("STARTTLS with sign-in") << true << false << true;
    QTest::addRow("implicit TLS with sign-in") << true << true << true;
    QTest::addRow("local relay without TLS") << false << false << false;
}

void TestSmtpMailer::deliversMessage()
{
    QFETCH(bool, tls);
    QFETCH(bool, implicitTls);
    QFETCH(bool, signIn);

    MailServerProcess::Options options;
    if (tls) {
        options.certFile = m_loopback.certFile;
        options.keyFile = m_loopback.keyFile;
        options.implicitTls = implicitTls;
    }
    if (signIn) {
        options.user = kUser;
        options.password = kPassword;
    }
    MailServerProcess server(options);
    const QString scheme = implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    const SmtpMailer mailer({QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(server.port()),
                             signIn ? kUser : QString(),
                             signIn ? kPassword : QString(),
                             m_loopback.certFile},
                            kFrom);
    const QString body = QStringLiteral("Kofi Ɔsei,\n.\n..a line with dots\nend");
    mailer.deliver(mailTo(QStringLiteral("ama@example.com"), body), false);

    QTRY_COMPARE(server.received().size(), 1);
    const ReceivedMail mail = server.received().constFirst();
    QCOMPARE(mail.mailFrom, QStringLiteral("no-reply@tamrik.local"));
    QCOMPARE(mail.recipients, QStringList{QStringLiteral("ama@example.com")});
    QCOMPARE(mail.overTls, tls);
    QCOMPARE(mail.login, signIn ? kUser : QString());
    QVERIFY(mail.headers().startsWith("From: TAMRIK <no-reply@tamrik.local>\r\n"));
    QVERIFY(mail.headers().contains("\r\nMessage-ID: <test-7@tamrik.local>\r\n"));
    QCOMPARE(QString::fromUtf8(mail.body()),
             QStringLiteral("Kofi Ɔsei,\r\n.\r\n..a line with dots\r\nend\r\n"));
}

void TestSmtpMailer::failures_data()
{
    QTest::addColumn<QString>("certFile"); // the server's; empty when nothing listens
    QTest::addColumn<QString>("trusted");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<QString>("reason");

    QTest::addRow("wrong password") << m_loopback.certFile << m_loopback.certFile << "guess"
                                    << "ama@example.com" << true << "refused the sign-in";
    QTest::addRow("refused recipient") << m_loopback.certFile << m_loopback.certFile << kPassword
                                       << "refused@example.com" << true << "refused the message";
    QTest::addRow("certificate for another host")
        << m_elsewhere.certFile << m_elsewhere.certFile << kPassword << "ama@example.com" << false
        << "certificate was not accepted";
    QTest::addRow("certificate nobody vouches for")
        << m_loopback.certFile << m_elsewhere.certFile << kPassword << "ama@example.com" << false
        << "certificate was not accepted";
    QTest::addRow("nothing listening") << QString() << m_loopback.certFile << kPassword
                                       << "ama@example.com" << false << "could not be reached";
}

void TestSmtpMailer::failures()
{
    QFETCH(QString, certFile);
    QFETCH(QString, trusted);
    QFETCH(QString, password);
    QFETCH(QString, to);
    QFETCH(bool, permanent);
    QFETCH(QString, reason);

    std::unique_ptr<MailServerProcess> server;
    quint16 port = MailServerProcess::freePort();
    if (!certFile.isEmpty()) {
        MailServerProcess::Options options;
        options.certFile = certFile;
        options.keyFile
            = certFile == m_loopback.certFile ? m_loopback.keyFile : m_elsewhere.keyFile;
        options.user = kUser;
        options.password = kPassword;
        server = std::make_unique<MailServerProcess>(options);
        port = server->port();
    }
    const SmtpMailer mailer(
        {QStringLiteral("smtp://127.0.0.1:%1").arg(port), kUser, password, trusted}, kFrom);
    const QString body = QStringLiteral("The code is 1234-5678.");
    try {
        mailer.deliver(mailTo(to, body), false);
        QFAIL("the message was reported as sent");
    } catch (const MailError &error) {
        const QString text = QString::fromUtf8(error.what());
        QVERIFY2(text.contains(reason), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("1234-5678")));
        QCOMPARE(error.isPermanent(), permanent);
    }
    if (server)
        QVERIFY(server->received().isEmpty());
}

void TestSmtpMailer::cancelledSendStops()
{
    MailServerProcess::Options options;
    options.certFile = m_loopback.certFile;
    options.keyFile = m_loopback.keyFile;
    MailServerProcess server(options);
    const SmtpMailer mailer(
        {QStringLiteral("smtp://127.0.0.1:%1").arg(server.port()), {}, {}, m_loopback.certFile},
        kFrom);
    const std::atomic<bool> stopping{true};
    try {
        mailer.deliver(mailTo(QStringLiteral("ama@example.com")), stopping);
        QFAIL("a cancelled message was reported as sent");
    } catch (const MailError &error) {
        QVERIFY(!error.isPermanent());
    }
}

QTEST_GUILESS_MAIN(TestSmtpMailer)
#include "tst_server_smtpmailer.moc"
